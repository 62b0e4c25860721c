// The asset service over a long session: what the pictures cost after every screen of the game has
// been visited 100 times against once (the picture cache keeps to its budget and lets go of what
// nothing shows), and how long a screen takes to build and show its first frame on a first visit
// against a visit soon after (warm pictures). Drawn for real, so pictures are decoded and
// uploaded as in a windowed game: the memory by both renderers, the rest by the software one.
// Run with --benchmark_repetitions=5.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/screen_table.h"
#include "backends/gles/headless_gl.h"
#include "backends/headless/session.h"
#include "backends/sdl/offscreen_canvas.h"
#include "game/screen_list.h"

namespace {

using game::ScreenId;

constexpr ScreenId kScreens[] = {ScreenId::Home,   ScreenId::Map,    ScreenId::Level1,
                                 ScreenId::Level2, ScreenId::Level3, ScreenId::Level4,
                                 ScreenId::Level5};
constexpr double kMiB = 1024.0 * 1024.0;

// The process's resident memory, from the kernel's own count.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

// The whole game, headless, drawn at 1366 x 768 by the software renderer into a canvas or by
// OpenGL ES 2 into a pbuffer.
class DrawnGame {
  public:
    explicit DrawnGame(bool gles = false) : session_({1366.0f, 768.0f}, MAKEOVER_ASSETS_DIR) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        std::string error;
        if (gles) {
            gl_ = gles::HeadlessGl::create(1366, 768, engine::SurfaceAttributes{}, &error);
            if (gl_) renderer_ = gl_->renderer(&error);
        } else {
            canvas_ = sdl::OffscreenCanvas::create(1366, 768, &error);
            if (canvas_) renderer_ = &canvas_->renderer();
        }
        game::resetProcessState();
        game::installScreens();
        session_.app().setLogStream(nullptr);
        if (renderer_) session_.app().setRenderer(renderer_);
        session_.launch(delegate_);
        session_.frames(2);
    }
    ~DrawnGame() { session_.app().setRenderer(nullptr); }

    bool ready() const { return renderer_ != nullptr; }
    engine::App& app() { return session_.app(); }

    // Changes to the screen, lets the fade end and shows it for a few frames.
    void visit(ScreenId id) {
        if (!game::changeScreen(id)) return;
        for (int i = 0; i < 60 && app().isChangingScene(); ++i)
            session_.frames(1);
        session_.frames(5);
    }
    void visitEveryScreen() {
        for (ScreenId id : kScreens)
            visit(id);
    }
    size_t textures() const { return renderer_->textureCount(); }
    // The OpenGL ES 2 renderer's atlas pages (none in the software renderer).
    size_t atlasPages() const {
        return gl_ && gl_->renderer() ? gl_->renderer()->atlasPageCount() : 0;
    }

  private:
    headless::Session session_;
    game::GameApp delegate_;
    std::unique_ptr<sdl::OffscreenCanvas> canvas_;
    std::unique_ptr<gles::HeadlessGl> gl_;
    engine::CapturingRenderer* renderer_ = nullptr;
};

// range(0) visits of every screen, drawn by range(1): 0 the software renderer, 1 OpenGL ES 2.
void BM_PicturesAfterVisitingEveryScreen(benchmark::State& state) {
    const int visits = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DrawnGame game(state.range(1) != 0);
        if (!game.ready()) {
            state.SkipWithError("no renderer");
            return;
        }
        for (int i = 0; i < visits; ++i)
            game.visitEveryScreen();
        state.PauseTiming();
        state.counters["picture_MiB"] =
            static_cast<double>(game.app().assets().pictureBytes()) / kMiB;
        state.counters["budget_MiB"] =
            static_cast<double>(game.app().assets().pictureBudget()) / kMiB;
        state.counters["pictures"] = static_cast<double>(game.app().assets().pictureCount());
        state.counters["textures"] = static_cast<double>(game.textures());
        state.counters["atlas_pages"] = static_cast<double>(game.atlasPages());
        state.counters["resident_MiB"] = residentMiB();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PicturesAfterVisitingEveryScreen)
    ->ArgNames({"visits", "gles"})
    ->ArgsProduct({{1, 100}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Building a screen and drawing its first frame: range(1) 0 is a first visit (nothing read yet),
// 1 a visit again soon after.
void BM_BuildAndShowScreen(benchmark::State& state) {
    const auto id = static_cast<ScreenId>(state.range(0));
    const bool warm = state.range(1) != 0;
    DrawnGame game;
    if (!game.ready()) {
        state.SkipWithError("no offscreen canvas");
        return;
    }
    if (!game::hasScreen(id)) {
        state.SkipWithError("the game has no such screen yet");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.visit(id == ScreenId::Home ? ScreenId::Map : ScreenId::Home);
        if (!warm) game.app().assets().clear();
        game.app().assets().setRoot(MAKEOVER_ASSETS_DIR);
        state.ResumeTiming();
        auto scene = game::buildScreen(id);
        game.app().runWithScene(std::move(scene));
        game.app().frame(engine::kFrameSeconds);
    }
}
BENCHMARK(BM_BuildAndShowScreen)
    ->ArgNames({"screen", "warm"})
    ->ArgsProduct({{static_cast<int>(ScreenId::Home), static_cast<int>(ScreenId::Map),
                    static_cast<int>(ScreenId::Level1), static_cast<int>(ScreenId::Level2),
                    static_cast<int>(ScreenId::Level3), static_cast<int>(ScreenId::Level4),
                    static_cast<int>(ScreenId::Level5)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
