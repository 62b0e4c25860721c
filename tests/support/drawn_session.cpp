/*
 * Gives a game session a software renderer that draws into memory, and measures the process's
 * resident size. When no canvas can be made the constructor returns early and the stage stays
 * null, so ask ready() before stage().
 */
#include "support/drawn_session.h"

#include <unistd.h>

#include <fstream>

namespace testing_support {

DrawnSession::DrawnSession(engine::Size windowPixels, ScreenInstaller install)
    : GameSession(windowPixels, install) {
    canvas_ = sdl::OffscreenCanvas::create(static_cast<int>(windowPixels.width),
                                           static_cast<int>(windowPixels.height), &error_);
    if (!canvas_) return;
    app().setRenderer(&canvas_->renderer());
    stage_ = std::make_unique<player::HeadlessStage>(app(), canvas_->renderer());
}

DrawnSession::~DrawnSession() {
    // The app lets go of the renderer before the canvas closes it.
    app().setRenderer(nullptr);
}

size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The second number counts resident pages: 1000 pages of 4096 bytes give 4096000. An
    // unreadable file gives 0.
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace testing_support
