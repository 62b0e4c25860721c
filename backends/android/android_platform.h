// The phone's own services behind the engine's: the Android log for the log, and the APK's
// assets (through AAssetManager) for the files. Off Android there are none: the engine keeps its
// own, standard error and the folder on disk.
#pragma once

#include <jni.h>

#include <cstdio>
#include <memory>

#include "engine/asset_files.h"

#ifdef __ANDROID__
#include <android/asset_manager.h>
#endif

namespace android_backend {

// The platform's log as a stream of lines (tag "makeover"); standard error off Android.
std::FILE* platformLogStream();

// The game's files read from the APK through the Java AssetManager `assetManager`, which they
// keep alive as long as they live; nullptr when there is none or off Android.
std::unique_ptr<engine::AssetFiles> apkFiles(JNIEnv* env, jobject assetManager);

#ifdef __ANDROID__
// The same through a native asset manager that outlives them.
std::unique_ptr<engine::AssetFiles> assetManagerFiles(AAssetManager* manager);
#endif

}  // namespace android_backend
