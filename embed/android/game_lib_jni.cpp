// The natives of com.makeover.game.GameLib. Each hands its call to the game host, which runs one
// call at a time whatever thread it comes on, with the phone's services; the VM was kept by
// JNI_OnLoad when the app loaded the library. An object of the wrong class is refused with an
// IllegalArgumentException before anything reaches the game.
#include <jni.h>

#include <algorithm>
#include <string>

#include "backends/android/android_platform.h"
#include "backends/android/java_audio.h"
#include "backends/jni/jni_host_bridge.h"
#include "backends/jni/jni_refs.h"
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

template <class T>
using Local = jni_bridge::LocalRef<T>;

// The name of the object's class ("java.lang.String"), or "?" when it cannot be had.
std::string classNameOf(JNIEnv* env, jobject object) {
    Local<jclass> cls{env, env->GetObjectClass(object)};
    Local<jclass> classClass{env, env->FindClass("java/lang/Class")};
    if (jni_bridge::clearPendingException(env) || !cls.ref || !classClass.ref) return "?";
    jmethodID getName = env->GetMethodID(classClass.ref, "getName", "()Ljava/lang/String;");
    if (jni_bridge::clearPendingException(env) || !getName) return "?";
    Local<jstring> name{env, static_cast<jstring>(env->CallObjectMethod(cls.ref, getName))};
    if (jni_bridge::clearPendingException(env) || !name.ref) return "?";
    return fromJava(env, name.ref);
}

constexpr const char* kAssetManagerClass = "android/content/res/AssetManager";
constexpr const char* kAudioManagerClass = "android/media/AudioManager";

// Whether `object` is null or an instance of `cls`, the class JNI names `className` (null when
// there is no such class). Otherwise an IllegalArgumentException is pending, saying what `call`
// wanted of its `parameter` and what it was given.
bool isNullOr(JNIEnv* env, jobject object, jclass cls, const char* className, const char* call,
              const char* parameter) {
    if (!object || (cls && env->IsInstanceOf(object, cls))) return true;
    std::string wanted = className;
    std::replace(wanted.begin(), wanted.end(), '/', '.');
    std::string message = std::string("GameLib.") + call + ": " + parameter + " must be of class " +
                          wanted + ", or null; it is of class " + classNameOf(env, object);
    Local<jclass> illegal{env, env->FindClass("java/lang/IllegalArgumentException")};
    if (illegal.ref) env->ThrowNew(illegal.ref, message.c_str());
    return false;
}

// created's objects: an AssetManager and an AudioManager, each of them or null.
bool managersOfTheirClasses(JNIEnv* env, jobject assetManager, jobject audioManager) {
    Local<jclass> assets{env, env->FindClass(kAssetManagerClass)};
    jni_bridge::clearPendingException(env);
    if (!isNullOr(env, assetManager, assets.ref, kAssetManagerClass, "created", "assetManager"))
        return false;
    Local<jclass> audio{env, env->FindClass(kAudioManagerClass)};
    jni_bridge::clearPendingException(env);
    return isNullOr(env, audioManager, audio.ref, kAudioManagerClass, "created", "audioManager");
}

void logOutsideTheGame(const std::string& line) {
    GameHost::get().log(line);
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_makeover_game_GameLib_created(JNIEnv* env, jclass,
                                                               jobject assetManager,
                                                               jobject audioManager,
                                                               jstring assetRoot) {
    if (!managersOfTheirClasses(env, assetManager, audioManager)) return 0;
    embed::PlatformServices services;
    services.assetRoot = fromJava(env, assetRoot);
    services.files = android_backend::apkFiles(env, assetManager);
    services.logStream = android_backend::platformLogStream();
    std::string noSound;
    services.audio = android_backend::JavaAudio::create(env, assetManager, audioManager, &noSound);
    // The host's methods are called once the game is let go of: their lines go in with the game
    // held again.
    if (JavaVM* vm = jni_bridge::javaVM())
        services.hostBridge = std::make_unique<jni_bridge::JniHostBridge>(vm, logOutsideTheGame);
    GameHost& host = GameHost::get();
    embed::Owner owner = host.created(std::move(services));
    if (!noSound.empty()) host.log("sound: " + noSound + "; the game plays silently");
    if (!jni_bridge::javaVM())
        host.log("host: the library was not loaded by a Java VM; host calls go nowhere");
    return static_cast<jlong>(owner);
}

JNIEXPORT jlong JNICALL Java_com_makeover_game_GameLib_takeOver(JNIEnv*, jclass, jlong owner) {
    return static_cast<jlong>(GameHost::get().takeOver(static_cast<embed::Owner>(owner)));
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

JNIEXPORT void JNICALL Java_com_makeover_game_GameLib_destroyed(JNIEnv*, jclass, jlong owner) {
    GameHost::get().destroyed(static_cast<embed::Owner>(owner));
}

}  // extern "C"
