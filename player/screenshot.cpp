#include "player/screenshot.h"

#include <stb/stb_image_write.h>

namespace player {

bool writePng(const sdl::FrameCapture& frame, const std::string& file, std::string* error) {
    if (frame.empty()) {
        if (error) *error = "no frame to save in " + file;
        return false;
    }
    // The fastest compression, one filter for every row: at 1920 x 1080 the default search
    // takes most of a short run, for files only about a tenth smaller.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;
    if (!stbi_write_png(file.c_str(), frame.width, frame.height, 4, frame.rgba.data(),
                        frame.width * 4)) {
        if (error) *error = "cannot write the screenshot " + file;
        return false;
    }
    return true;
}

}  // namespace player
