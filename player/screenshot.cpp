#include "player/screenshot.h"

#include <stb/stb_image_write.h>

namespace player {

bool writePng(const sdl::FrameCapture& frame, const std::string& file, std::string* error) {
    if (frame.empty()) {
        if (error) *error = "no frame to save in " + file;
        return false;
    }
    if (!stbi_write_png(file.c_str(), frame.width, frame.height, 4, frame.rgba.data(),
                        frame.width * 4)) {
        if (error) *error = "cannot write the screenshot " + file;
        return false;
    }
    return true;
}

}  // namespace player
