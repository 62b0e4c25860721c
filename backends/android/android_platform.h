// The phone's own services behind the engine's: the Android log for the log, and the APK's
// assets (through AAssetManager) for the files. Elsewhere the engine keeps its own: standard
// error and the folder on disk.
#pragma once

#include <jni.h>

#include "engine/app.h"

namespace android_backend {

// Sends the app's log lines to the platform's log.
void usePlatformServices(engine::App& app);

// Reads the game's files from the APK through the Java AssetManager `assetManager` (kept alive by
// a global reference until releaseApkAssets); does nothing when there is none or off Android.
void useApkAssets(JNIEnv* env, jobject assetManager, engine::App& app);
void releaseApkAssets(JNIEnv* env);

}  // namespace android_backend
