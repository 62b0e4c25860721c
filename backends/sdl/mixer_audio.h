// Sound on SDL2_mixer: looped background music and effects on mixer channels. The mixer has no
// pitch control, so effects always play at their recorded pitch.
//
// Effects are decoded whole, and weigh what they hold decoded (in the memory budget too): all of
// them together keep at most kMostEffectBytes, and past it the effects not playing, the least
// recently played first, are let go (decoded again when next played). An effect asked for ahead
// of its first play waits for a frame to have been shown and is decoded between two frames, one
// a frame, so no sound file holds up the screen.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/memory_budget.h"

namespace sdl {

// Ten minutes of effects decoded, three of them as long as an effect may be.
constexpr size_t kMostEffectBytes = size_t{32} << 20;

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
    // Queues the effect, to be decoded between two frames before it is first played.
    void preloadEffect(const std::string& path) override;
    // Decodes the next effect queued.
    void loadAhead() override;
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // For tests: the channel an effect id plays on (-1 when it plays nowhere).
    int channelOf(int id) const;
    bool isMusicLoaded(const std::string& path) const { return music_ && musicPath_ == path; }
    // For tests: whether an effect is decoded and kept, and what the kept ones weigh.
    bool isEffectLoaded(const std::string& path) const;
    size_t effectBytes() const { return effectBytes_; }
    size_t effectsQueued() const { return queued_.size(); }

  private:
    struct Effect {
        Mix_Chunk* chunk = nullptr;  // none: the file cannot be used
        engine::Reservation held;
        uint64_t lastPlayed = 0;
    };

    MixerAudio() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    // The effect decoded, or why not; `noRoom` when it was only for want of memory.
    Mix_Chunk* load(const std::string& path, engine::Reservation* held, std::string* error,
                    bool* noRoom);
    // Lets go of effects no channel plays, the least recently played first, until `bytes` more
    // fit among them; whether they do.
    bool makeRoomForEffect(size_t bytes);
    bool isPlaying(const Mix_Chunk* chunk) const;
    void forgetEffect(std::map<std::string, Effect>::iterator it);
    int freeChannel();
    // Logs a sound file that cannot be used, once per file; it is not read again.
    void reportMissing(const std::string& path, const char* why);

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicStopped_ = true;
    std::map<std::string, Effect> chunks_;
    std::deque<std::string> queued_;
    size_t effectBytes_ = 0;
    uint64_t plays_ = 0;
    // Which effect id each channel last started; ids whose channel moved on are not stopped.
    std::vector<int> channelOwner_;
    // The files that could not be used, and those said to find no room.
    std::set<std::string> reported_;
    std::set<std::string> noRoomSaid_;
    bool pitchReported_ = false;
};

}  // namespace sdl
