// The natives of com.makeover.game.GameLib. Each hands its call to the game host, which runs one
// call at a time whatever thread it comes on, with the phone's services; the VM was kept by
// JNI_OnLoad when the app loaded the library.
#include <jni.h>

#include <string>

#include "backends/android/android_platform.h"
#include "backends/android/java_audio.h"
#include "backends/jni/jni_host_bridge.h"
#include "embed/game_host.h"

namespace {

using embed::GameHost;

std::string fromJava(JNIEnv* env, jstring s) {
    // A null string and a failed conversion both come back as an empty string.
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    // The copy must be made before the release, after which `chars` is no longer valid.
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_created(JNIEnv* env, jclass,
                                                              jobject assetManager,
                                                              jstring assetRoot) {
    // The services are gathered first and then moved into the host in one call. Those that stay
    // null are skipped there, leaving the engine's own in place.
    embed::PlatformServices services;
    services.assetRoot = fromJava(env, assetRoot);
    services.files = android_backend::apkFiles(env, assetManager);
    services.logStream = android_backend::platformLogStream();
    std::string noSound;
    services.audio = android_backend::JavaAudio::create(env, assetManager, &noSound);
    // The bridge keeps the VM rather than this `env`, because a JNIEnv is valid only on its own
    // thread.
    if (JavaVM* vm = jni_bridge::javaVM())
        services.hostBridge = std::make_unique<jni_bridge::JniHostBridge>(vm);
    GameHost& host = GameHost::get();
    host.created(std::move(services));
    // Logged after created(), which sets the log stream these lines should go to.
    if (!noSound.empty()) host.log("sound: " + noSound + "; the game plays silently");
    if (!jni_bridge::javaVM())
        host.log("host: the library was not loaded by a Java VM; host calls go nowhere");
}

// The calling thread becomes the GL thread, so surfaceChanged and drawFrame must come on this same
// thread.
JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_surfaceCreated(JNIEnv*, jclass) {
    GameHost::get().surfaceCreated();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                     jint height) {
    GameHost::get().surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_drawFrame(JNIEnv*, jclass, jfloat seconds) {
    // The time is passed on as it comes; the host limits it before the game sees it.
    GameHost::get().drawFrame(seconds);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchBegan(JNIEnv*, jclass, jfloat x,
                                                                 jfloat y) {
    // Only queued here, so the caller does not wait for the touch to be handled. The game gets it
    // at the next drawFrame, in the order the events arrived.
    GameHost::get().touch(engine::TouchPhase::Began, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchMoved(JNIEnv*, jclass, jfloat x,
                                                                 jfloat y) {
    GameHost::get().touch(engine::TouchPhase::Moved, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchEnded(JNIEnv*, jclass, jfloat x,
                                                                 jfloat y) {
    GameHost::get().touch(engine::TouchPhase::Ended, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_touchCancelled(JNIEnv*, jclass, jfloat x,
                                                                     jfloat y) {
    // Passed on as its own phase, so the game can tell a gesture taken away from a finger lifted.
    GameHost::get().touch(engine::TouchPhase::Cancelled, x, y);
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_pause(JNIEnv*, jclass) {
    // Blocks until a frame in progress has ended, then returns with the game already in the
    // background.
    GameHost::get().pause();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_resume(JNIEnv*, jclass) {
    GameHost::get().resume();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_backKey(JNIEnv*, jclass) {
    // Shares the queue with the touches, so a key keeps its place among them.
    GameHost::get().backKey();
}

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_destroyed(JNIEnv*, jclass) {
    // The host object itself outlives this call, and a later created() starts a new game on it.
    GameHost::get().destroyed();
}

}  // extern "C"
