/*
 * Encodes a frame and writes it out, with a separate message for a missing frame, a failed
 * encoding and a failed write.
 */
#include "player/screenshot.h"

#include "player/output_file.h"
#include "player/png_encoder.h"

namespace player {

bool writePng(const sdl::FrameCapture& frame, const std::string& file, std::string* error) {
    if (frame.empty()) {
        if (error) *error = "no frame to save in " + file;
        return false;
    }
    // Encoding comes before any output, so a frame that cannot be encoded never reaches
    // writeOutput.
    std::vector<uint8_t> png = encodePng(frame);
    if (png.empty()) {
        if (error) *error = "cannot write the screenshot " + file + ": the frame cannot be encoded";
        return false;
    }
    std::string why;
    if (!writeOutput(file, png.data(), png.size(), &why)) {
        if (error) *error = "cannot write the screenshot " + file + ": " + why;
        return false;
    }
    return true;
}

}  // namespace player
