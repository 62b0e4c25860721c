// What every JNI caller here needs: a local reference let go of when it goes out of scope, and a
// pending exception cleared (under -Xcheck:jni nothing but the exception calls may follow a call
// that can throw).
#pragma once

#include <jni.h>

namespace jni_bridge {

template <class T>
struct LocalRef {
    JNIEnv* env;
    T ref;
    ~LocalRef() {
        if (ref) env->DeleteLocalRef(ref);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
};

// Whether an exception was pending; it is not any more.
inline bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace jni_bridge
