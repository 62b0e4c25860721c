/*
 * Forwards the engine's audio calls to one Java GameAudio object. create() looks up the class and
 * its methods, builds the object and keeps a global reference to it. From then on each request
 * goes through call(), which finds the calling thread's environment, invokes the method by its
 * enum index and clears what it threw. Requests that carry a path first pass through
 * withJavaString(). A failed call is at most logged, so the engine is never told of it.
 */
#include "backends/android/java_audio.h"

#include <algorithm>
#include <cmath>

#include "backends/jni/jni_host_bridge.h"
#include "backends/jni/jni_refs.h"
#include "engine/log.h"

namespace android_backend {
namespace {

struct MethodSpec {
    const char* name;
    const char* signature;
};

// Indexed by JavaAudio::Method, so the rows must keep the enum's order. A swapped row would call
// the wrong Java method with arguments it does not take.
const MethodSpec kMethods[JavaAudio::kMethodCount] = {
    {"loadEffect", "(Ljava/lang/String;)V"},
    {"playEffect", "(ILjava/lang/String;ZFFF)V"},
    {"stopEffect", "(I)V"},
    {"pauseEffects", "()V"},
    {"resumeEffects", "()V"},
    {"stopEffects", "()V"},
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"stopMusic", "()V"},
    {"release", "()V"},
};

using jni_bridge::clearPendingException;
template <class T>
using Local = jni_bridge::LocalRef<T>;

}  // namespace

float soundPoolRate(float pitch) {
    // Tested before the clamp, which would let NaN through. A finite pitch of 3 becomes 2, and 0.1
    // becomes 0.5.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, 0.5f, 2.0f);
}

std::unique_ptr<JavaAudio> JavaAudio::create(JNIEnv* env, jobject assetManager,
                                             jobject audioManager, std::string* error) {
    // Clears any exception still pending, so the caller gets its thread back fit for further JNI
    // calls. A half-built JavaAudio dropped on this path has no audio_ yet, and its destructor
    // then does nothing.
    auto fail = [&](const std::string& why) -> std::unique_ptr<JavaAudio> {
        clearPendingException(env);
        if (error) *error = why;
        return nullptr;
    };
    Local<jclass> cls{env, env->FindClass(kGameAudioClass)};
    if (clearPendingException(env) || !cls.ref)
        return fail(std::string("no class ") + kGameAudioClass + " (or no players it needs)");
    std::unique_ptr<JavaAudio> audio(new JavaAudio());
    for (int m = 0; m < kMethodCount; ++m) {
        audio->methods_[m] = env->GetMethodID(cls.ref, kMethods[m].name, kMethods[m].signature);
        if (clearPendingException(env) || !audio->methods_[m])
            return fail(std::string("GameAudio has no method ") + kMethods[m].name +
                        kMethods[m].signature);
    }
    jmethodID make = env->GetMethodID(
        cls.ref, "<init>", "(Landroid/content/res/AssetManager;Landroid/media/AudioManager;)V");
    if (clearPendingException(env) || !make) return fail("GameAudio has no constructor");
    Local<jobject> made{env, env->NewObject(cls.ref, make, assetManager, audioManager)};
    if (clearPendingException(env) || !made.ref) return fail("GameAudio cannot start its players");
    if (env->GetJavaVM(&audio->vm_) != JNI_OK) return fail("no Java VM");
    // The local reference ends with this function's use of it; the global one keeps the object,
    // and with it the class and its method ids, valid for later calls from other threads.
    audio->audio_ = env->NewGlobalRef(made.ref);
    if (!audio->audio_) return fail("out of global references");
    return audio;
}

JavaAudio::~JavaAudio() {
    if (!audio_) return;
    // The players are released while the reference is still valid; deleting it first would leave
    // this call without an object.
    call(kRelease);
    if (JNIEnv* env = jni_bridge::currentEnv(vm_)) env->DeleteGlobalRef(audio_);
}

JNIEnv* JavaAudio::envFor(Method method) {
    JNIEnv* env = jni_bridge::currentEnv(vm_);
    if (!env) {
        // Shares its flag with noteException(), so whichever trouble a method meets first is the
        // one logged for it.
        if (!threw_[method]) engine::log("sound: no Java environment on this thread");
        threw_[method] = true;
    }
    return env;
}

void JavaAudio::noteException(JNIEnv* env, Method method) {
    if (clearPendingException(env) && !threw_[method]) {
        threw_[method] = true;
        engine::log("sound: GameAudio.%s threw an exception", kMethods[method].name);
    }
}

// The arguments travel as C varargs, unchecked against the Java signature, so callers must cast
// them to the exact JNI types. Exceptions are cleared at once because most JNI calls are not
// allowed while one is pending.
template <class... Args>
void JavaAudio::call(Method method, Args... args) {
    JNIEnv* env = envFor(method);
    if (!env) return;
    env->CallVoidMethod(audio_, methods_[method], args...);
    noteException(env, method);
}

// Without an environment or a string, the request is dropped and `call` never runs.
template <class Call>
void JavaAudio::withJavaString(const std::string& text, Call call) {
    JNIEnv* env = jni_bridge::currentEnv(vm_);
    if (!env) return;
    Local<jstring> string{env, env->NewStringUTF(text.c_str())};
    if (clearPendingException(env) || !string.ref) return;
    call(string.ref);
}

jboolean JavaAudio::javaBoolean(bool b) {
    return b ? JNI_TRUE : JNI_FALSE;
}

void JavaAudio::preloadEffect(const std::string& path) {
    withJavaString(path, [&](jstring file) { call(kLoadEffect, file); });
}

void JavaAudio::playMusic(const std::string& path, bool loop) {
    withJavaString(path, [&](jstring file) { call(kPlayMusic, file, javaBoolean(loop)); });
}

void JavaAudio::pauseMusic() {
    call(kPauseMusic);
}

void JavaAudio::resumeMusic() {
    call(kResumeMusic);
}

void JavaAudio::stopMusic() {
    call(kStopMusic);
}

void JavaAudio::playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                           float gain) {
    engine::StereoVolumes sides = engine::stereoVolumes(pan, gain);
    // Floats pass through varargs as doubles, as JNI expects them there.
    withJavaString(path, [&](jstring file) {
        // The order follows the signature in kMethods: id, file, loop, rate, left volume, right
        // volume.
        call(kPlayEffect, static_cast<jint>(id), file, javaBoolean(loop),
             static_cast<double>(soundPoolRate(pitch)), static_cast<double>(sides.left),
             static_cast<double>(sides.right));
    });
}

void JavaAudio::stopEffect(int id) {
    call(kStopEffect, static_cast<jint>(id));
}

void JavaAudio::pauseAllEffects() {
    call(kPauseEffects);
}

void JavaAudio::resumeAllEffects() {
    call(kResumeEffects);
}

void JavaAudio::stopAllEffects() {
    call(kStopEffects);
}

}  // namespace android_backend
