// The engine's audio driving com.makeover.game.GameAudio through the native bridge, as the game
// does on the phone, for a Java test that watches the players' stand-ins: every call goes
// through engine::Audio (ids, trace, sound paths), then android_backend::JavaAudio and JNI.
#include <jni.h>

#include <string>
#include <vector>

#include "backends/android/android_platform.h"
#include "backends/android/java_audio.h"
#include "engine/app.h"
#include "jni/java_strings.h"

namespace {

std::vector<std::string> gLog;

std::string fromJava(JNIEnv* env, jstring s) {
    const char* chars = s ? env->GetStringUTFChars(s, nullptr) : nullptr;
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

engine::Audio& audio() {
    return engine::App::get().audio();
}

}  // namespace

extern "C" {

// A fresh app whose sound goes to a GameAudio on `assetManager` (or files under `root`), asking
// for the focus through `audioManager` (or never); false, with the reason logged, when there is
// none.
JNIEXPORT jboolean JNICALL Java_com_makeover_game_AudioProbe_start(JNIEnv* env, jclass,
                                                                   jobject assetManager,
                                                                   jobject audioManager,
                                                                   jstring root) {
    engine::App& app = engine::App::get();
    app.reset();
    gLog.clear();
    app.setLogStream(nullptr);
    app.setTraceSink([](const engine::TraceEvent& e) {
        if (e.event == "log") gLog.push_back(e.text("text"));
    });
    app.assets().setRoot(fromJava(env, root));
    if (auto files = android_backend::apkFiles(env, assetManager))
        app.assets().setFiles(std::move(files));
    std::string error;
    std::unique_ptr<android_backend::JavaAudio> device =
        android_backend::JavaAudio::create(env, assetManager, audioManager, &error);
    if (!device) {
        gLog.push_back(error);
        return JNI_FALSE;
    }
    app.audio().setDevice(std::move(device));
    return JNI_TRUE;
}

// The app goes, and its sound with it.
JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_end(JNIEnv*, jclass) {
    engine::App::get().reset();
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_preloadEffect(JNIEnv* env, jclass,
                                                                       jstring file) {
    audio().preloadEffect(fromJava(env, file));
}

JNIEXPORT jint JNICALL Java_com_makeover_game_AudioProbe_playEffect(JNIEnv* env, jclass,
                                                                    jstring file, jboolean loop,
                                                                    jfloat pitch, jfloat pan,
                                                                    jfloat gain) {
    return audio().playEffect(fromJava(env, file), loop == JNI_TRUE, pitch, pan, gain);
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_stopEffect(JNIEnv*, jclass, jint id) {
    audio().stopEffect(id);
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_pauseAllEffects(JNIEnv*, jclass) {
    audio().pauseAllEffects();
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_resumeAllEffects(JNIEnv*, jclass) {
    audio().resumeAllEffects();
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_stopAllEffects(JNIEnv*, jclass) {
    audio().stopAllEffects();
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_playMusic(JNIEnv* env, jclass,
                                                                   jstring file, jboolean loop) {
    audio().playBackgroundMusic(fromJava(env, file), loop == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_pauseMusic(JNIEnv*, jclass) {
    audio().pauseBackgroundMusic();
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_resumeMusic(JNIEnv*, jclass) {
    audio().resumeBackgroundMusic();
}

JNIEXPORT void JNICALL Java_com_makeover_game_AudioProbe_stopMusic(JNIEnv*, jclass) {
    audio().stopBackgroundMusic();
}

// The engine's log lines since the last call.
JNIEXPORT jobjectArray JNICALL Java_com_makeover_game_AudioProbe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    lines.swap(gLog);
    return jni_testing::javaStrings(env, lines);
}

}  // extern "C"
