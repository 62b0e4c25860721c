// The asset manager of the phone's libandroid, over a folder: what an app's APK holds under
// assets/, a folder on disk holds here. The Java side is the stand-in
// android.content.res.AssetManager, whose `folder` names the folder. Only the calls the game
// makes are stood in, and they refuse what an APK's asset manager refuses: absolute names, names
// that climb out of the folder, folders.
#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "asset_manager_stand_in.h"

struct AAssetManager {
    std::string folder;
};

struct AAsset {
    std::FILE* file;
};

namespace {

std::mutex gManagersMutex;
// A manager lives as long as the process, as the phone's lives as long as its Java object.
std::map<std::string, std::unique_ptr<AAssetManager>> gManagers;

bool insideTheFolder(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" {

AAssetManager* standInAssetManager(const char* folder) {
    std::lock_guard<std::mutex> lock(gManagersMutex);
    std::unique_ptr<AAssetManager>& manager = gManagers[folder];
    if (!manager) manager.reset(new AAssetManager{folder});
    return manager.get();
}

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!assetManager) return nullptr;
    jclass cls = env->GetObjectClass(assetManager);
    jfieldID field = cls ? env->GetFieldID(cls, "folder", "Ljava/lang/String;") : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (cls) env->DeleteLocalRef(cls);
    if (!field) return nullptr;
    jstring folder = static_cast<jstring>(env->GetObjectField(assetManager, field));
    if (!folder) return nullptr;
    const char* chars = env->GetStringUTFChars(folder, nullptr);
    std::string path = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(folder, chars);
    env->DeleteLocalRef(folder);
    return standInAssetManager(path.c_str());
}

AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int /*mode*/) {
    if (!manager || !filename || !insideTheFolder(filename)) return nullptr;
    std::string path = manager->folder + "/" + filename;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    return file ? new AAsset{file} : nullptr;
}

int AAsset_read(AAsset* asset, void* buffer, size_t count) {
    size_t got = std::fread(buffer, 1, count, asset->file);
    if (got == 0 && std::ferror(asset->file)) return -1;
    return static_cast<int>(got);
}

void AAsset_close(AAsset* asset) {
    std::fclose(asset->file);
    delete asset;
}

}  // extern "C"
