// Background music and sound effects. The game talks to Audio; a device plays the sound.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>

namespace engine {

class Assets;

// A sound file larger than this is not played (a few minutes of WAV music fit well within it).
constexpr size_t kMaxSoundFileBytes = size_t{256} << 20;

// A pan (-1 left .. 1 right) and a gain (0..1) as a device plays them: in range, and nonsense
// (not a number) is the middle, and silence.
float playablePan(float pan);
float playableGain(float gain);

// The left and right volumes (0..1) of a sound at `pan` (-1 left .. 1 right) and `gain` (0..1):
// the side the sound moves away from fades, the other stays at the gain.
struct StereoVolumes {
    float left, right;
};
StereoVolumes stereoVolumes(float pan, float gain);

// What a backend implements: SDL2_mixer on the desktop, the platform's own players on a phone,
// nothing or a recorder headless.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Gets an effect ready ahead of its first play, for a device that must decode it first
    // (nothing by default: the device loads it when it is played).
    virtual void preloadEffect(const std::string& /*path*/) {}
    // A frame has been shown: a device that gets effects ready a few at a time, so that no file
    // holds up the screen, may take the next one now.
    virtual void loadAhead() {}
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

// Every call is said on the trace channel, and the device plays the file from where the assets
// say it lives.
class Audio {
  public:
    explicit Audio(Assets& assets);
    ~Audio();

    void setDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() { return device_.get(); }
    // Ids start again from 1 and the device is dropped.
    void reset();

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Stops the music; it stays loaded for a later resume or play.
    void stopBackgroundMusic();

    // Has the device get an effect ready before anything plays it.
    void preloadEffect(const std::string& file);
    // Called after each frame: the device may get the next effect ready.
    void loadAhead();
    // Returns the id of the new effect (1, 2, 3 ... in order of play).
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Looped effects started and not stopped yet (one-shot effects end by themselves).
    size_t loopingEffectCount() const { return looping_.size(); }

  private:
    Assets& assets_;
    std::unique_ptr<AudioDevice> device_;
    int nextId_ = 1;
    std::set<int> looping_;
};

}  // namespace engine
