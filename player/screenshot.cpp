#include "player/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "player/png_encoder.h"

namespace player {

bool writePng(const sdl::FrameCapture& frame, const std::string& file, std::string* error) {
    if (frame.empty()) {
        if (error) *error = "no frame to save in " + file;
        return false;
    }
    std::vector<uint8_t> png = encodePng(frame);
    if (png.empty()) {
        if (error) *error = "cannot write the screenshot " + file + ": the frame cannot be encoded";
        return false;
    }
    // A full disk shows only when the file is closed.
    int failure = 0;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || std::fwrite(png.data(), 1, png.size(), out) != png.size()) failure = errno;
    if (out && std::fclose(out) != 0 && !failure) failure = errno;
    if (failure) {
        if (error) *error = "cannot write the screenshot " + file + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

}  // namespace player
