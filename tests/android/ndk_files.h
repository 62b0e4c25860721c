// The Android services compiled as on the phone, seen from tests that are not: the game's files
// through AAssetManager over a folder (the stand-in of the APK's assets), and the log stream.
#pragma once

#include <memory>
#include <string>

#include "engine/asset_files.h"

namespace android_testing {

// android_backend::assetManagerFiles on the stand-in asset manager of `folder`.
std::unique_ptr<engine::AssetFiles> apkFilesOver(const std::string& folder);

}  // namespace android_testing
