// An audio device that plays nothing and remembers every call, for tests and headless runs.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace headless {

// What a call does not carry keeps these defaults, so a recorded "stopMusic" has an empty path, id
// 0 and gain 1.
struct AudioCall {
    std::string op;  // "playMusic", "pauseMusic", ..., "playEffect", "stopEffect", ...
    std::string path;
    bool loop = false;
    int id = 0;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
};

class RecordingAudio : public engine::AudioDevice {
  public:
    // The sink is not owned and must outlive the device; with nullptr the calls are dropped.
    explicit RecordingAudio(std::vector<AudioCall>* sink) : calls_(sink) {}

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override { record(named("pauseMusic")); }
    void resumeMusic() override { record(named("resumeMusic")); }
    void stopMusic() override { record(named("stopMusic")); }
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override { record(named("pauseAllEffects")); }
    void resumeAllEffects() override { record(named("resumeAllEffects")); }
    void stopAllEffects() override { record(named("stopAllEffects")); }

  private:
    // Starts a record with only its op set; playMusic and stopEffect then fill in the arguments
    // they were given.
    static AudioCall named(const char* op) {
        AudioCall c;
        c.op = op;
        return c;
    }
    void record(AudioCall c) {
        if (calls_) calls_->push_back(std::move(c));
    }
    // Kept as a pointer, so the owner may read or clear the vector between calls while the device
    // goes on adding to it.
    std::vector<AudioCall>* calls_;
};

}  // namespace headless
