// The sound files the game ships are MP3 and WAV; a file reaches the mixer only when it is a
// regular file whose first bytes say it is one of the two, and then only that decoder sees it.
// The mixer's other decoders are never reached (an empty MIDI file spins its synthesizer for
// ever, holding the audio lock), and a WAV header the mixer would divide by (0 channels, say)
// is refused before it decodes anything.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace sdl {

enum class SoundFormat { Mp3, Wav };

struct SoundFile {
    SDL_RWops* data;  // the caller closes it, or hands it to the mixer to close
    SoundFormat format;
};

// The file at `path`, open at its start; nothing, and the reason in `error`, when it is not a
// sound file the game can play.
std::optional<SoundFile> openSoundFile(const std::string& path, std::string* error);

}  // namespace sdl
