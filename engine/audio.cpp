/*
 * Passes music and effect calls to a device, after writing them to the trace channel. With no
 * device set, calls are still traced, effects still get ids and loops are still counted, so
 * callers need no special case. File names become paths through the assets just before the device
 * is called, so a missing sound is noted only when a device is present.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/trace.h"

namespace engine {
namespace {

void traceMusic(const char* op) {
    traceChannel().emit({0.0, "music", {{"op", std::string(op)}}});
}
void traceEffects(const char* op) {
    traceChannel().emit({0.0, "effects", {{"op", std::string(op)}}});
}

}  // namespace

float playablePan(float pan) {
    // NaN is the one value that differs from itself, so this test sends it to the middle.
    return pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

float playableGain(float gain) {
    // Any comparison with NaN is false, so NaN falls to silence along with zero and negative
    // gains.
    return gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;
}

StereoVolumes stereoVolumes(float pan, float gain) {
    pan = playablePan(pan);
    gain = playableGain(gain);
    // A pan of 0.5 at gain 0.8 gives left 0.8 * 0.5 = 0.4 and right 0.8.
    return {gain * (pan > 0.0f ? 1.0f - pan : 1.0f), gain * (pan < 0.0f ? 1.0f + pan : 1.0f)};
}

Audio::Audio(Assets& assets) : assets_(assets) {}
Audio::~Audio() = default;

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
}

void Audio::reset() {
    device_.reset();
    nextId_ = 1;
    looping_.clear();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    traceChannel().emit(
        {0.0, "music", {{"op", std::string("play")}, {"file", file}, {"loop", loop}}});
    if (device_) device_->playMusic(assets_.soundPath(file), loop);
}

void Audio::pauseBackgroundMusic() {
    traceMusic("pause");
    if (device_) device_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    traceMusic("resume");
    if (device_) device_->resumeMusic();
}

void Audio::stopBackgroundMusic() {
    traceMusic("stop");
    if (device_) device_->stopMusic();
}

void Audio::preloadEffect(const std::string& file) {
    if (device_) device_->preloadEffect(assets_.soundPath(file));
}

void Audio::loadAhead() {
    if (device_) device_->loadAhead();
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    int id = nextId_++;
    // Loops are tracked by id until stopEffect or stopAllEffects; pausing leaves them counted.
    if (loop) looping_.insert(id);
    traceChannel().emit({0.0,
                         "effect",
                         {{"op", std::string("play")},
                          {"file", file},
                          {"loop", loop},
                          {"id", static_cast<long long>(id)}}});
    if (device_) device_->playEffect(id, assets_.soundPath(file), loop, pitch, pan, gain);
    return id;
}

void Audio::stopEffect(int id) {
    // Erasing the id of a one-shot effect, which was never in the set, does nothing.
    looping_.erase(id);
    traceChannel().emit(
        {0.0, "effect", {{"op", std::string("stop")}, {"id", static_cast<long long>(id)}}});
    if (device_) device_->stopEffect(id);
}

void Audio::pauseAllEffects() {
    traceEffects("pause");
    if (device_) device_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    traceEffects("resume");
    if (device_) device_->resumeAllEffects();
}

void Audio::stopAllEffects() {
    looping_.clear();
    traceEffects("stop");
    if (device_) device_->stopAllEffects();
}

}  // namespace engine
