#include "player/outputs.h"

#include <cstdio>

#include "player/scene_dump.h"
#include "player/screenshot.h"

namespace player {
namespace {

bool report(const std::string& error) {
    std::fprintf(stderr, "makeover: %s\n", error.c_str());
    return false;
}

}  // namespace

bool saveScreenshot(Stage& stage, const std::string& file) {
    std::optional<sdl::FrameCapture> frame = stage.capture();
    if (!frame) return report("cannot read back the frame for " + file);
    std::string error;
    return writePng(*frame, file, &error) || report(error);
}

bool saveSceneDump(const engine::App& app, const std::string& file) {
    std::string error;
    return writeSceneDump(app, file, &error) || report(error);
}

}  // namespace player
