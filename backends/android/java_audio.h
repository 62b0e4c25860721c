// The game's sound through the phone's own players: the engine's audio calls become calls of
// com.makeover.game.GameAudio (effects on SoundPool, the music on MediaPlayer) over JNI. The
// engine's effect ids go along; pitch becomes the player's rate (0.5 .. 2), pan and gain its
// left and right volumes. Nothing here needs Android: on the desktop the same class runs in a
// JVM on stand-ins of the players.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/audio.h"

namespace android_backend {

// The Java class the calls go to, as JNI names it.
constexpr const char* kGameAudioClass = "com/makeover/game/GameAudio";

class JavaAudio : public engine::AudioDevice {
  public:
    // A GameAudio of its own, reading its files through `assetManager` (an
    // android.content.res.AssetManager) or, when it is null, from the file system, and asking for
    // the music's audio focus through `audioManager` (an android.media.AudioManager; null: the
    // music never asks). nullptr, and the reason in `error`, when the class or its players cannot
    // be had. On a thread of the VM's.
    static std::unique_ptr<JavaAudio> create(JNIEnv* env, jobject assetManager,
                                             jobject audioManager, std::string* error);
    // Lets go of the players (GameAudio.release).
    ~JavaAudio() override;
    JavaAudio(const JavaAudio&) = delete;
    JavaAudio& operator=(const JavaAudio&) = delete;

    void preloadEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // GameAudio's methods, each with its JNI signature.
    enum Method {
        kLoadEffect,
        kPlayEffect,
        kStopEffect,
        kPauseEffects,
        kResumeEffects,
        kStopEffects,
        kPlayMusic,
        kPauseMusic,
        kResumeMusic,
        kStopMusic,
        kRelease,
        kMethodCount
    };

  private:
    JavaAudio() = default;
    // Calls the method with `args` on the calling thread's environment (attaching it when it is
    // not yet). An exception it throws is cleared and logged, once for each method.
    template <class... Args>
    void call(Method method, Args... args);
    // The calling thread's environment for a call of `method`; null (said once) when it has none.
    JNIEnv* envFor(Method method);
    // Clears and logs (once for each method) what a call of `method` threw.
    void noteException(JNIEnv* env, Method method);
    // Calls `call` with `text` as a Java string, which goes after it.
    template <class Call>
    void withJavaString(const std::string& text, Call call);
    static jboolean javaBoolean(bool b);

    JavaVM* vm_ = nullptr;
    jobject audio_ = nullptr;  // a global reference
    jmethodID methods_[kMethodCount] = {};
    bool threw_[kMethodCount] = {};
};

// The playback rate SoundPool takes for a pitch: its range is 0.5 to 2.
float soundPoolRate(float pitch);

}  // namespace android_backend
