// Sound files as an art team may leave them: WAV chunks and formats, MP3 tags and frame headers,
// each read for what it would cost before the mixer is handed any of it, as music and as an
// effect.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "backends/sdl/sound_file.h"

namespace {

// The file every input is written to, in a folder of its own.
const std::string& soundPath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "makeover-fuzz-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern + "/fuzz.mp3" : std::string("fuzz.mp3");
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = soundPath();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    for (sdl::SoundUse use : {sdl::SoundUse::Music, sdl::SoundUse::Effect}) {
        std::string error;
        std::optional<sdl::SoundFile> file = sdl::openSoundFile(path, use, &error);
        if (file) SDL_RWclose(file->data);
    }
    return 0;
}
