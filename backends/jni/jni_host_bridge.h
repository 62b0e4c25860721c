// The host bridge on a real Java VM: each call finds the host class, looks up its static "()V"
// method, calls it and lets go of the class again. A class or method that is not there, or an
// exception thrown by the host, is cleared, logged in one line and otherwise ignored, so the
// game and the VM go on as before. The line goes to the game's log, or to the function given,
// for a bridge whose calls are made while the game is not held.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "engine/host_bridge.h"

namespace jni_bridge {

// The VM this library was loaded into; JNI_OnLoad keeps it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's Java environment, attaching the thread to the VM first when it is not
// attached yet (it is detached again when the thread ends). nullptr when the VM refuses.
JNIEnv* currentEnv(JavaVM* vm);

class JniHostBridge : public engine::HostBridge {
  public:
    using LogLine = std::function<void(const std::string&)>;
    explicit JniHostBridge(JavaVM* vm);
    JniHostBridge(JavaVM* vm, LogLine log) : vm_(vm), log_(std::move(log)) {}
    bool callStaticVoid(const std::string& classPath, const std::string& method) override;

  private:
    JavaVM* vm_;
    LogLine log_;
};

// Gives the app a JniHostBridge on the kept VM. False (leaving the app's bridge as it is) when
// no VM has loaded this library.
bool installHostBridge();

}  // namespace jni_bridge
