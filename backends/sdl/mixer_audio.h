// Sound on SDL2_mixer: looped background music and effects on mixer channels. The mixer has no
// pitch control, so effects always play at their recorded pitch.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace sdl {

class MixerAudio : public engine::AudioDevice {
  public:
    // Opens the sound device; nullptr (and the reason in `error`) when there is none.
    static std::unique_ptr<MixerAudio> open(std::string* error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Halts the music and keeps it loaded: playing the same file again does not read it again.
    void stopMusic() override;
    // Decodes the effect now, so that its first play does not stall a frame.
    void preloadEffect(const std::string& path) override;
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // For tests: the channel an effect id plays on (-1 when it plays nowhere).
    int channelOf(int id) const;
    bool isMusicLoaded(const std::string& path) const { return music_ && musicPath_ == path; }

  private:
    MixerAudio() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannel();
    // Logs a sound file that cannot be used, once per file; it is not read again.
    void reportMissing(const std::string& path, const char* why);

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicStopped_ = true;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Which effect id each channel last started; ids whose channel moved on are not stopped.
    std::vector<int> channelOwner_;
    // The files that could not be used.
    std::set<std::string> reported_;
    bool pitchReported_ = false;
};

}  // namespace sdl
