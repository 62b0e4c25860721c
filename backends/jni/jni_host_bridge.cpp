/*
 * Finds a JNI environment for whichever thread calls, then uses it to reach host methods by name.
 * setJavaVM must come before installHostBridge, which hands the kept VM to the bridge. The
 * environment is looked up anew on each call, because a JNIEnv belongs to a single thread.
 */
#include "backends/jni/jni_host_bridge.h"

#include <memory>

#include "backends/jni/jni_refs.h"
#include "engine/app.h"
#include "engine/log.h"

namespace jni_bridge {
namespace {

JavaVM* gVm = nullptr;

// Detaches, when its thread ends, a thread that this library attached itself.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedHere;

}  // namespace

void setJavaVM(JavaVM* vm) {
    gVm = vm;
}

JavaVM* javaVM() {
    return gVm;
}

JNIEnv* currentEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
        return nullptr;
    // Set only after an attach made here. A thread that was already attached returned earlier and
    // keeps a null vm, so its end does not detach it.
    attachedHere.vm = vm;
    return attached;
}

JniHostBridge::JniHostBridge(JavaVM* vm) : JniHostBridge(vm, engine::logLine) {}

bool JniHostBridge::callStaticVoid(const std::string& classPath, const std::string& method) {
    JNIEnv* env = currentEnv(vm_);
    if (!env) {
        log_("host: no Java environment on this thread for " + method);
        return false;
    }
    jclass cls = env->FindClass(classPath.c_str());
    // The exception is cleared before the null test: the other way round, a null class would skip
    // the clearing and leave the exception pending for the next JNI call.
    if (clearPendingException(env) || !cls) {
        log_("host: class " + classPath + " not found");
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), "()V");
    if (clearPendingException(env) || !id) {
        env->DeleteLocalRef(cls);
        log_("host: no static method " + method + "()V in " + classPath);
        return false;
    }
    env->CallStaticVoidMethod(cls, id);
    bool threw = clearPendingException(env);
    env->DeleteLocalRef(cls);
    if (threw) log_("host: " + classPath + "." + method + "()V threw an exception");
    // True means the method was found and called, even if it threw.
    return true;
}

bool installHostBridge() {
    if (!gVm) return false;
    engine::App::get().setHostBridge(std::make_unique<JniHostBridge>(gVm));
    return true;
}

}  // namespace jni_bridge
