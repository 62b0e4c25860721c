// Sound in a web browser, on Web Audio. Each file is read through the game's files and decoded
// once by the browser (decodeAudioData sniffs the content: WAV and MP3 alike, whatever the name
// says). An effect is a buffer source through a stereo panner and a gain, its pitch the source's
// playback rate; the music is one more source, looped when asked. A source cannot pause, so
// pausing keeps where it had got to and resuming starts a new source there. What is asked for
// before its file is decoded starts when it is, unless it was stopped or paused meanwhile.
//
// Browsers let a page make sound only once the user has touched it: the audio context is made
// at once and resumed on the first gesture (a touch, a click, a key); until then what plays
// waits silently.
//
// The browser's half lives in web_audio.js, linked into the page as a JavaScript library.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace web {

class WebAudio : public engine::AudioDevice {
  public:
    WebAudio();
    // Closes the audio context: every source stops.
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Reads the file and has the browser decode it, so that its first play starts at once.
    void preloadEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    // A stopped track stays stopped until it is played again.
    void resumeMusic() override;
    // Stops the music; its file stays decoded for the next play.
    void stopMusic() override;
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // The browser could not decode sound `sound`: one log line, as for a file that cannot be
    // read; nothing plays for it.
    void undecodable(int sound);

  private:
    // The number the browser knows the file by, its bytes handed over to be decoded the first
    // time; -1 (logged once) when it cannot be read. A file that failed is not read again.
    int soundFor(const std::string& path);
    void reportUnplayable(const std::string& path, const std::string& why);

    std::vector<std::string> paths_;  // by sound number
    std::vector<std::string> failed_;
};

}  // namespace web
