#include "backends/sdl/sound_file.h"

#include <cstdint>
#include <cstring>

#include "engine/asset_files.h"
#include "engine/audio.h"

namespace sdl {
namespace {

uint32_t littleEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Why the "fmt " chunk describes no sound the mixer can take; empty when it does. The mixer's
// WAV decoders refuse most broken formats themselves, but divide by a count of 0 channels.
std::string formatProblem(const uint8_t* fmt) {
    if (littleEndian(fmt + 2, 2) == 0) return "a WAV file of 0 channels";
    return {};
}

// Walks the chunks after "RIFF....WAVE" to the format; why it is no good, empty when it is.
std::string wavProblem(std::FILE* file) {
    uint8_t header[8];
    while (std::fread(header, 1, sizeof header, file) == sizeof header) {
        uint32_t size = littleEndian(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            uint8_t fmt[16];
            if (size < sizeof fmt || std::fread(fmt, 1, sizeof fmt, file) != sizeof fmt)
                return "a WAV file whose format is cut short";
            return formatProblem(fmt);
        }
        // Chunks are padded to an even size.
        if (std::fseek(file, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0) break;
    }
    return "a WAV file without a format";
}

bool isMp3(const uint8_t* start, size_t size) {
    if (size >= 3 && std::memcmp(start, "ID3", 3) == 0) return true;
    // A bare MPEG audio frame begins with eleven set bits.
    return size >= 2 && start[0] == 0xff && (start[1] & 0xe0) == 0xe0;
}

}  // namespace

std::optional<SoundFile> openSoundFile(const std::string& path, std::string* error) {
    engine::FilePtr file = engine::openRegularFile(path, engine::kMaxSoundFileBytes, error);
    if (!file) return std::nullopt;
    uint8_t start[12] = {};
    size_t got = std::fread(start, 1, sizeof start, file.get());
    SoundFormat format = SoundFormat::Mp3;
    std::string problem;
    if (got == sizeof start && std::memcmp(start, "RIFF", 4) == 0 &&
        std::memcmp(start + 8, "WAVE", 4) == 0) {
        format = SoundFormat::Wav;
        problem = wavProblem(file.get());
    } else if (!isMp3(start, got)) {
        problem = got == 0 ? "the file is empty" : "neither MP3 nor WAV";
    }
    if (problem.empty() && std::fseek(file.get(), 0, SEEK_SET) != 0) problem = "cannot read it";
    SDL_RWops* data = problem.empty() ? SDL_RWFromFP(file.get(), SDL_TRUE) : nullptr;
    if (!data) {
        if (error) *error = problem.empty() ? SDL_GetError() : problem;
        return std::nullopt;
    }
    file.release();
    return SoundFile{data, format};
}

}  // namespace sdl
