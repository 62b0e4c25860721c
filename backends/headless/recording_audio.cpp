/*
 * Each call that carries arguments becomes one AudioCall, appended through `record` in the order
 * the calls arrive.
 */
#include "backends/headless/recording_audio.h"

namespace headless {

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    AudioCall c = named("playMusic");
    c.path = path;
    c.loop = loop;
    record(std::move(c));
}

void RecordingAudio::playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                                float gain) {
    // Filled by position, so this order must follow the fields of AudioCall.
    record({"playEffect", path, loop, id, pitch, pan, gain});
}

void RecordingAudio::stopEffect(int id) {
    AudioCall c = named("stopEffect");
    c.id = id;
    record(std::move(c));
}

}  // namespace headless
