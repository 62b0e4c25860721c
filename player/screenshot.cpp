#include "player/screenshot.h"

#include <cstdio>

#include "player/png_encoder.h"

namespace player {

bool writePng(const sdl::FrameCapture& frame, const std::string& file, std::string* error) {
    if (frame.empty()) {
        if (error) *error = "no frame to save in " + file;
        return false;
    }
    std::vector<uint8_t> png = encodePng(frame);
    std::FILE* out = png.empty() ? nullptr : std::fopen(file.c_str(), "wb");
    bool written = out && std::fwrite(png.data(), 1, png.size(), out) == png.size();
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
        if (error) *error = "cannot write the screenshot " + file;
        return false;
    }
    return true;
}

}  // namespace player
