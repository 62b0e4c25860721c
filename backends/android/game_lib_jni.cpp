// The natives of com.makeover.game.GameLib. Each hands its call to the GameLib runtime; the
// VM was kept by JNI_OnLoad when the app loaded the library.
#include <jni.h>

#include <string>

#include "backends/android/android_platform.h"
#include "backends/android/game_lib.h"
#include "backends/jni/jni_host_bridge.h"
#include "engine/log.h"

namespace {

using android_backend::GameLib;

// Copies the Java string's characters (modified UTF-8) out, so that the buffer JNI lent can be
// given back before returning. A null string, or one whose characters cannot be had, comes back
// empty.
std::string fromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

}  // namespace

extern "C" {

// The VM finds each native here by its exported name, which spells out package, class and method:
// renaming one side alone breaks the link.
JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_created(JNIEnv* env, jclass,
                                                              jobject assetManager,
                                                              jstring assetRoot) {
    android_backend::releaseApkAssets(env);
    GameLib::get().created(fromJava(env, assetRoot));
    engine::App& app = engine::App::get();
    // Comes after created(), which ends a game still there from an earlier call, and before the
    // first surfaceChanged(), which launches the new one.
    android_backend::useApkAssets(env, assetManager, app);
    // A missing bridge is logged and no more: the native returns nothing, so Java sees creation as
    // done either way.
    if (!jni_bridge::installHostBridge())
        engine::log("host: the library was not loaded by a Java VM; host calls go nowhere");
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_surfaceCreated(JNIEnv*, jclass) {
    GameLib::get().surfaceCreated();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                     jint height) {
    GameLib::get().surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_drawFrame(JNIEnv*, jclass, jfloat seconds) {
    GameLib::get().drawFrame(seconds);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchBegan(JNIEnv*, jclass, jfloat x,
                                                                 jfloat y) {
    // The four touch natives differ only in the phase they pass; the coordinates go through
    // unchanged.
    GameLib::get().touch(engine::TouchPhase::Began, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchMoved(JNIEnv*, jclass, jfloat x,
                                                                 jfloat y) {
    GameLib::get().touch(engine::TouchPhase::Moved, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchEnded(JNIEnv*, jclass, jfloat x,
                                                                 jfloat y) {
    GameLib::get().touch(engine::TouchPhase::Ended, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchCancelled(JNIEnv*, jclass, jfloat x,
                                                                     jfloat y) {
    GameLib::get().touch(engine::TouchPhase::Cancelled, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_pause(JNIEnv*, jclass) {
    GameLib::get().pause();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_resume(JNIEnv*, jclass) {
    GameLib::get().resume();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_backKey(JNIEnv*, jclass) {
    GameLib::get().backKey();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_destroyed(JNIEnv* env, jclass) {
    // The game ends before its assets are released, so they are still there for whatever it does
    // while shutting down.
    GameLib::get().destroyed();
    android_backend::releaseApkAssets(env);
}

}  // extern "C"
