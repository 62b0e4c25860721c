#include "backends/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/app.h"
#include "engine/log.h"

// The browser's half, in web_audio.js. A sound is the number the C++ side gave its file.
extern "C" {
void makeover_audio_open(web::WebAudio* owner);
void makeover_audio_close();
void makeover_audio_decode(int sound, const char* path, const uint8_t* bytes, size_t size);
void makeover_audio_play_music(int sound, bool loop);
void makeover_audio_pause_music();
void makeover_audio_resume_music();
void makeover_audio_stop_music();
void makeover_audio_play_effect(int id, int sound, bool loop, float rate, float pan, float gain);
void makeover_audio_stop_effect(int id);
void makeover_audio_pause_effects();
void makeover_audio_resume_effects();
void makeover_audio_stop_effects();

// Called back by the browser when a file handed over cannot be decoded.
EMSCRIPTEN_KEEPALIVE void makeover_web_audio_undecodable(web::WebAudio* owner, int sound) {
    owner->undecodable(sound);
}
}

namespace web {

WebAudio::WebAudio() {
    makeover_audio_open(this);
}

WebAudio::~WebAudio() {
    makeover_audio_close();
}

void WebAudio::reportUnplayable(const std::string& path, const std::string& why) {
    if (std::find(failed_.begin(), failed_.end(), path) != failed_.end()) return;
    failed_.push_back(path);
    engine::log("sound: cannot play %s: %s", path.c_str(), why.c_str());
}

int WebAudio::soundFor(const std::string& path) {
    auto known = std::find(paths_.begin(), paths_.end(), path);
    if (known != paths_.end()) return static_cast<int>(known - paths_.begin());
    if (std::find(failed_.begin(), failed_.end(), path) != failed_.end()) return -1;
    std::vector<uint8_t> bytes;
    std::string error;
    // One byte more than allowed tells a file that is too large from one that just fits.
    if (!engine::App::get().assets().files().read(path, &bytes, engine::kMaxSoundFileBytes + 1,
                                                  &error)) {
        reportUnplayable(path, error);
        return -1;
    }
    if (bytes.empty()) {
        reportUnplayable(path, "the file is empty");
        return -1;
    }
    if (bytes.size() > engine::kMaxSoundFileBytes) {
        reportUnplayable(path, "it is larger than the " +
                                   std::to_string(engine::kMaxSoundFileBytes) + " bytes allowed");
        return -1;
    }
    int sound = static_cast<int>(paths_.size());
    paths_.push_back(path);
    makeover_audio_decode(sound, path.c_str(), bytes.data(), bytes.size());
    return sound;
}

void WebAudio::undecodable(int sound) {
    if (sound < 0 || static_cast<size_t>(sound) >= paths_.size()) return;
    reportUnplayable(paths_[static_cast<size_t>(sound)], "the browser cannot decode it");
}

void WebAudio::preloadEffect(const std::string& path) {
    soundFor(path);
}

void WebAudio::playMusic(const std::string& path, bool loop) {
    int sound = soundFor(path);
    // Another track, even one that cannot play, ends the one before it.
    if (sound < 0) {
        makeover_audio_stop_music();
        return;
    }
    makeover_audio_play_music(sound, loop);
}

void WebAudio::pauseMusic() {
    makeover_audio_pause_music();
}

void WebAudio::resumeMusic() {
    makeover_audio_resume_music();
}

void WebAudio::stopMusic() {
    makeover_audio_stop_music();
}

void WebAudio::playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                          float gain) {
    int sound = soundFor(path);
    if (sound < 0) return;
    // A rate that is none plays the sound as it was recorded (the browser refuses nonsense).
    if (!std::isfinite(pitch) || pitch <= 0.0f) pitch = 1.0f;
    makeover_audio_play_effect(id, sound, loop, pitch, engine::playablePan(pan),
                               engine::playableGain(gain));
}

void WebAudio::stopEffect(int id) {
    makeover_audio_stop_effect(id);
}

void WebAudio::pauseAllEffects() {
    makeover_audio_pause_effects();
}

void WebAudio::resumeAllEffects() {
    makeover_audio_resume_effects();
}

void WebAudio::stopAllEffects() {
    makeover_audio_stop_effects();
}

}  // namespace web
