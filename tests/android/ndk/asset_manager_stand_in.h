// The stand-in asset manager of a folder, made without Java (AAssetManager_fromJava makes the
// same from a stand-in android.content.res.AssetManager).
#pragma once

#include <android/asset_manager.h>

extern "C" AAssetManager* standInAssetManager(const char* folder);
