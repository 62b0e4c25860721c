// The game library as a JVM sees it: JNI_OnLoad keeps the VM, and these entry points of
// com.makeover.game.NativeGame boot the whole game headlessly with the JNI host bridge and drive
// it with taps, the back key and frames.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sound_switch.h"
#include "backends/jni/jni_host_bridge.h"
#include "support/game_session.h"

namespace {

// Null before the first boot and after shutdown, when taps, keys and time are ignored.
std::unique_ptr<testing_support::GameSession> gSession;
// How many of the session's log lines takeLog has already handed over.
size_t gLogRead = 0;

jstring toJava(JNIEnv* env, const std::string& s) {
    return env->NewStringUTF(s.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_makeover_game_NativeGame_boot(JNIEnv*, jclass, jint width,
                                                                  jint height) {
    // The old game goes first: assigning alone would build the new one while the old still stood.
    gSession.reset();
    gSession = std::make_unique<testing_support::GameSession>(
        engine::Size{static_cast<float>(width), static_cast<float>(height)});
    gLogRead = 0;
    // The bridge goes in before launch, so the game starts up with it in place.
    if (!jni_bridge::installHostBridge()) return JNI_FALSE;
    return gSession->launch() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_makeover_game_NativeGame_shutdown(JNIEnv*, jclass) {
    gSession.reset();
}

JNIEXPORT void JNICALL Java_com_makeover_game_NativeGame_tap(JNIEnv*, jclass, jfloat x, jfloat y) {
    if (gSession) gSession->tap({x, y});
}

JNIEXPORT void JNICALL Java_com_makeover_game_NativeGame_keyBack(JNIEnv*, jclass) {
    if (gSession) gSession->keyBack();
}

JNIEXPORT void JNICALL Java_com_makeover_game_NativeGame_seconds(JNIEnv*, jclass, jfloat s) {
    if (gSession) gSession->seconds(s);
}

JNIEXPORT jint JNICALL Java_com_makeover_game_NativeGame_music(JNIEnv*, jclass) {
    return MUSIC;
}

JNIEXPORT jstring JNICALL Java_com_makeover_game_NativeGame_screenName(JNIEnv* env, jclass) {
    game::Screen* screen = gSession ? gSession->screen() : nullptr;
    // With no game or no screen the name is empty, not null.
    return toJava(env, screen ? screen->screenName() : "");
}

// The game's log lines written since the last call.
JNIEXPORT jobjectArray JNICALL Java_com_makeover_game_NativeGame_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines = gSession ? gSession->logLines() : std::vector<std::string>{};
    // With 5 lines read and 8 now there, lines[5] to lines[7] go out. The cap matters after a
    // shutdown, when there are no lines: the unsigned subtraction below would otherwise wrap round
    // to a huge length.
    size_t from = gLogRead < lines.size() ? gLogRead : lines.size();
    gLogRead = lines.size();
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray out =
        env->NewObjectArray(static_cast<jsize>(lines.size() - from), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!out) return nullptr;
    for (size_t i = from; i < lines.size(); ++i) {
        jstring line = toJava(env, lines[i]);
        // The VM has an exception pending here, which Java sees once this returns.
        if (!line) return nullptr;
        env->SetObjectArrayElement(out, static_cast<jsize>(i - from), line);
        // Local references last until the native returns, so a long log would pile them up without
        // this.
        env->DeleteLocalRef(line);
    }
    return out;
}

}  // extern "C"
