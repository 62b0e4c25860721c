/*
 * Carries the engine's log lines to the Android log and reads its files from the APK. The log is a
 * stdio stream whose write hook makes the entries. The file reader works on a native asset
 * manager, and either holds a global reference to the Java object behind it or relies on the
 * caller to keep the manager alive. Off Android the stream is standard error and there is no
 * reader.
 */
#include "backends/android/android_platform.h"

#ifdef __ANDROID__
#include <android/asset_manager_jni.h>
#include <android/log.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backends/jni/jni_host_bridge.h"
#endif

namespace android_backend {

#ifdef __ANDROID__
namespace {

constexpr const char* kLogTag = "makeover";

// The engine writes one line at a time and flushes it; each becomes one Android log entry.
int writeToLog(void* /*cookie*/, const char* data, int size) {
    std::string text(data, static_cast<size_t>(size));
    // An entry needs no newline of its own, and a blank line makes no entry: "a\n\n" is written as
    // "a", "\n" not at all.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty()) __android_log_write(ANDROID_LOG_INFO, kLogTag, text.c_str());
    // The full size, even for a dropped blank line: stdio would take a smaller count for a failed
    // write.
    return size;
}

std::FILE* androidLogStream() {
    // Opened once and kept for the life of the process. A failed funopen is remembered as null,
    // and platformLogStream then answers with standard error.
    static std::FILE* stream = [] {
        std::FILE* f = funopen(nullptr, nullptr, writeToLog, nullptr, nullptr);
        if (f) std::setvbuf(f, nullptr, _IOLBF, 0);
        return f;
    }();
    return stream;
}

class ApkFiles : public engine::AssetFiles {
  public:
    // `javaManager`, a global reference or null, is what keeps `manager` alive.
    ApkFiles(AAssetManager* manager, JavaVM* vm, jobject javaManager)
        : manager_(manager), vm_(vm), javaManager_(javaManager) {}
    ~ApkFiles() override {
        // Without a Java reference the VM pointer is null as well, so this return has to come
        // before currentEnv.
        if (!javaManager_) return;
        if (JNIEnv* env = jni_bridge::currentEnv(vm_)) env->DeleteGlobalRef(javaManager_);
    }
    ApkFiles(const ApkFiles&) = delete;
    ApkFiles& operator=(const ApkFiles&) = delete;

    bool read(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
              std::string* error) const override {
        bytes->clear();
        AAsset* asset = AAssetManager_open(manager_, path.c_str(), AASSET_MODE_STREAMING);
        if (!asset) {
            if (error) *error = "not among the app's assets";
            return false;
        }
        std::vector<uint8_t> chunk(size_t{1} << 16);
        bool ok = true;
        while (bytes->size() < most) {
            // Asks for no more than is left, so the result never exceeds the limit: with most =
            // 100000, a first read of 65536 leaves at most 34464 for the next. A longer file stops
            // there and still returns true.
            size_t want = std::min(chunk.size(), most - bytes->size());
            int got = AAsset_read(asset, chunk.data(), want);
            // Zero is the end of the asset and a negative count an error. Both end the loop, but
            // only the error makes the read fail, and the bytes read before it stay in the buffer.
            if (got < 0) ok = false;
            if (got <= 0) break;
            bytes->insert(bytes->end(), chunk.begin(), chunk.begin() + got);
        }
        AAsset_close(asset);
        if (!ok && error) *error = "cannot be read from the app's assets";
        return ok;
    }

    bool exists(const std::string& path) const override {
        AAsset* asset = AAssetManager_open(manager_, path.c_str(), AASSET_MODE_UNKNOWN);
        if (asset) AAsset_close(asset);
        return asset != nullptr;
    }

  private:
    AAssetManager* manager_;
    JavaVM* vm_;
    jobject javaManager_;
};

}  // namespace

std::FILE* platformLogStream() {
    std::FILE* log = androidLogStream();
    return log ? log : stderr;
}

std::unique_ptr<engine::AssetFiles> apkFiles(JNIEnv* env, jobject assetManager) {
    if (!assetManager) return nullptr;
    AAssetManager* manager = AAssetManager_fromJava(env, assetManager);
    JavaVM* vm = nullptr;
    if (!manager || env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    // The native manager lives as long as its Java object does.
    jobject kept = env->NewGlobalRef(assetManager);
    if (!kept) return nullptr;
    return std::make_unique<ApkFiles>(manager, vm, kept);
}

// Takes no reference, and the two nulls leave the destructor nothing to release.
std::unique_ptr<engine::AssetFiles> assetManagerFiles(AAssetManager* manager) {
    if (!manager) return nullptr;
    return std::make_unique<ApkFiles>(manager, nullptr, nullptr);
}

#else

std::FILE* platformLogStream() {
    return stderr;
}
std::unique_ptr<engine::AssetFiles> apkFiles(JNIEnv* /*env*/, jobject /*assetManager*/) {
    return nullptr;
}

#endif

}  // namespace android_backend
