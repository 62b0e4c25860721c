#include "backends/android/android_platform.h"

#ifdef __ANDROID__
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <android/log.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#endif

namespace android_backend {

#ifdef __ANDROID__
namespace {

constexpr const char* kLogTag = "makeover";

jobject gAssetManager = nullptr;

// The engine writes one line at a time and flushes it; each becomes one Android log entry.
int writeToLog(void* /*cookie*/, const char* data, int size) {
    std::string text(data, static_cast<size_t>(size));
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty()) __android_log_write(ANDROID_LOG_INFO, kLogTag, text.c_str());
    return size;
}

std::FILE* androidLogStream() {
    static std::FILE* stream = [] {
        std::FILE* f = funopen(nullptr, nullptr, writeToLog, nullptr, nullptr);
        if (f) std::setvbuf(f, nullptr, _IOLBF, 0);
        return f;
    }();
    return stream;
}

class ApkFiles : public engine::AssetFiles {
  public:
    explicit ApkFiles(AAssetManager* manager) : manager_(manager) {}

    bool read(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
              std::string* error) const override {
        bytes->clear();
        AAsset* asset = AAssetManager_open(manager_, path.c_str(), AASSET_MODE_STREAMING);
        if (!asset) {
            if (error) *error = "not among the app's assets";
            return false;
        }
        uint8_t chunk[1 << 16];
        bool ok = true;
        while (bytes->size() < most) {
            size_t want = std::min(sizeof chunk, most - bytes->size());
            int got = AAsset_read(asset, chunk, want);
            if (got < 0) ok = false;
            if (got <= 0) break;
            bytes->insert(bytes->end(), chunk, chunk + got);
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
};

}  // namespace

std::FILE* platformLogStream() {
    std::FILE* log = androidLogStream();
    return log ? log : stderr;
}

std::unique_ptr<engine::AssetFiles> apkFiles(JNIEnv* env, jobject assetManager) {
    releaseApkAssets(env);
    if (!assetManager) return nullptr;
    AAssetManager* manager = AAssetManager_fromJava(env, assetManager);
    if (!manager) return nullptr;
    // The native manager lives as long as its Java object does.
    gAssetManager = env->NewGlobalRef(assetManager);
    return std::make_unique<ApkFiles>(manager);
}

void releaseApkAssets(JNIEnv* env) {
    if (gAssetManager) env->DeleteGlobalRef(gAssetManager);
    gAssetManager = nullptr;
}

#else

std::FILE* platformLogStream() {
    return stderr;
}
std::unique_ptr<engine::AssetFiles> apkFiles(JNIEnv* /*env*/, jobject /*assetManager*/) {
    return nullptr;
}
void releaseApkAssets(JNIEnv* /*env*/) {}

#endif

}  // namespace android_backend
