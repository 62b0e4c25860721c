// Compiled as the phone compiles the Android services, so that the NDK's types are the real ones.
#include "ndk_files.h"

#include "backends/android/android_platform.h"
#include "ndk/asset_manager_stand_in.h"

namespace android_testing {

std::unique_ptr<engine::AssetFiles> apkFilesOver(const std::string& folder) {
    return android_backend::assetManagerFiles(standInAssetManager(folder.c_str()));
}

}  // namespace android_testing
