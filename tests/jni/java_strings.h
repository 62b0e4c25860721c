// What the natives of the JVM tests hand back to Java: lines as a String[].
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jni_testing {

// nullptr (with the VM's exception pending) when the VM cannot make it.
inline jobjectArray javaStrings(JNIEnv* env, const std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (size_t i = 0; out && i < lines.size(); ++i) {
        jstring s = env->NewStringUTF(lines[i].c_str());
        if (!s) return nullptr;
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

}  // namespace jni_testing
