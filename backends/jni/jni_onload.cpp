// The Java side loads the game library (System.loadLibrary or System.load); the VM it was
// loaded into is kept for the host bridge.
#include <jni.h>

#include "backends/jni/jni_host_bridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    jni_bridge::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
