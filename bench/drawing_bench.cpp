// What drawing costs, drawn for real: one frame of the home screen, the map and level 5 after 20
// sparkle taps in each renderer at 1024 x 768 and 1920 x 1080, with the draw calls per frame;
// and N rotating 64 x 64 sprites of one picture on OpenGL ES 2 into a pbuffer, in frames per
// second. Run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true and
// compare the fastest repetitions (the sprite test's frames per second: the median).
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "backends/gles/headless_gl.h"
#include "backends/headless/session.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/sprite.h"
#include "game/screen_list.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Counts what the engine hands a renderer in a frame: each call is one run of triangles of one
// picture and one blend.
class CountingRenderer : public CapturingRenderer {
  public:
    explicit CountingRenderer(CapturingRenderer& inner) : inner_(inner) {}
    void beginFrame() override {
        calls_ = 0;
        inner_.beginFrame();
    }
    void drawTriangles(const Image* image, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendFunc blend) override {
        ++calls_;
        inner_.drawTriangles(image, vertices, vertexCount, indices, indexCount, blend);
    }
    void endFrame() override { inner_.endFrame(); }
    size_t textureCount() const override { return inner_.textureCount(); }
    void captureNextFrame() override { inner_.captureNextFrame(); }
    std::optional<FrameCapture> takeCapture() override { return inner_.takeCapture(); }
    int calls() const { return calls_; }

  private:
    CapturingRenderer& inner_;
    int calls_ = 0;
};

// Either renderer, drawing w x h pixels with no display.
struct Target {
    std::unique_ptr<sdl::OffscreenCanvas> canvas;
    std::unique_ptr<gles::HeadlessGl> gl;
    CapturingRenderer* renderer = nullptr;
    gles::GlesRenderer* glRenderer = nullptr;
};

enum RendererKind { kSoftware = 0, kGles = 1 };

bool makeTarget(benchmark::State& state, RendererKind kind, int w, int h, Target* t) {
    std::string error;
    if (kind == kSoftware) {
        t->canvas = sdl::OffscreenCanvas::create(w, h, &error);
        if (t->canvas) t->renderer = &t->canvas->renderer();
    } else {
        t->gl = gles::HeadlessGl::create(w, h, SurfaceAttributes{}, &error);
        if (t->gl) t->renderer = t->glRenderer = t->gl->renderer(&error);
    }
    if (!t->renderer) state.SkipWithError(error.c_str());
    return t->renderer != nullptr;
}

void settle(headless::Session& s, Vec2 tap) {
    s.tap(tap);
    for (int i = 0; i < 120 && s.app().isChangingScene(); ++i)
        s.frames(1);
    s.seconds(1.0f);
}

// clang-format off
constexpr Vec2 kSlots[] = {{65.7f, 545.7f}, {65.7f, 435.8f}, {65.7f, 330.3f}, {65.7f, 226.3f}};
const std::function<void(headless::Session&)> kScreens[] = {
    [](headless::Session& s) { s.seconds(2.5f); },
    [](headless::Session& s) { s.seconds(2.5f); settle(s, {516, 199}); },
    [](headless::Session& s) {
        s.seconds(2.5f);
        settle(s, {516, 199});
        settle(s, {876, 411});
        for (int tap = 0; tap < 20; ++tap) {
            s.tap(kSlots[tap % 4]);
            s.frames(2);
        }
    },
};
const char* const kScreenNames[] = {"home", "map", "level5_20_sparkle_taps"};
// clang-format on

// One frame of a screen: args are the screen, the renderer and the frame size.
void BM_DrawScreen(benchmark::State& state) {
#ifndef MAKEOVER_ASSETS_DIR
    state.SkipWithError("built without the content pack");
#else
    int screen = static_cast<int>(state.range(0));
    auto kind = static_cast<RendererKind>(state.range(1));
    int w = static_cast<int>(state.range(2)), h = static_cast<int>(state.range(3));
    Target target;
    if (!makeTarget(state, kind, w, h, &target)) return;
    game::resetProcessState();
    game::installScreens();
    game::GameApp game;
    headless::Session session({static_cast<float>(w), static_cast<float>(h)}, MAKEOVER_ASSETS_DIR);
    session.launch(game);
    kScreens[screen](session);
    CountingRenderer counting(*target.renderer);
    session.app().setRenderer(&counting);
    session.app().draw();  // textures made before timing starts
    for (auto _ : state)
        session.app().draw();
    session.app().setRenderer(nullptr);
    state.SetLabel(std::string(kScreenNames[screen]) + (kind == kGles ? " gles" : " software"));
    state.counters["engine_draws"] = counting.calls();
    if (target.glRenderer)
        state.counters["gl_draw_calls"] = target.glRenderer->drawCallsLastFrame();
#endif
}

const std::string& spriteFolder() {
    static const std::string dir = [] {
        fs::path path = fs::temp_directory_path() / "makeover-bench-drawing";
        fs::create_directories(path);
        std::vector<unsigned char> px(64 * 64 * 4);
        for (size_t p = 0; p < px.size(); p += 4) {
            int x = static_cast<int>(p / 4 % 64) - 32, y = static_cast<int>(p / 4 / 64) - 32;
            bool inside = x * x + y * y < 30 * 30;  // a disc on a clear ground
            px[p] = static_cast<unsigned char>(128 + x * 3);
            px[p + 1] = static_cast<unsigned char>(128 + y * 3);
            px[p + 2] = 200;
            px[p + 3] = inside ? 255 : 0;
        }
        stbi_write_png((path / "sprite.png").string().c_str(), 64, 64, 4, px.data(), 64 * 4);
        return path.string();
    }();
    return dir;
}

// N sprites of one picture, every one turning a little each frame, on OpenGL ES 2.
void BM_RotatingSpritesOnGles(benchmark::State& state) {
    constexpr int kWidth = 1024, kHeight = 768;
    int n = static_cast<int>(state.range(0));
    Target target;
    if (!makeTarget(state, kGles, kWidth, kHeight, &target)) return;
    headless::Session session({kWidth, kHeight}, spriteFolder());
    App& app = session.app();
    app.createView("bench");
    auto scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < n; ++i) {
        Sprite* s = scene->add(Sprite::create("sprite.png"));
        s->setPosition(
            {static_cast<float>((i * 97) % kWidth), static_cast<float>((i * 61) % kHeight)});
        sprites.push_back(s);
    }
    app.runWithScene(std::move(scene));
    app.setRenderer(target.renderer);
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->setRotation(angle + static_cast<float>(i));
        app.draw();
    }
    app.setRenderer(nullptr);
    // A rate: compare the mean or median repetitions here, as a "min" would be the slowest.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["gl_draw_calls"] = target.glRenderer->drawCallsLastFrame();
}

double fastest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

void screenArgs(benchmark::internal::Benchmark* b) {
    for (int screen = 0; screen < 3; ++screen)
        for (int kind : {kSoftware, kGles})
            for (auto size : {std::pair{1024, 768}, std::pair{1920, 1080}})
                b->Args({screen, kind, size.first, size.second});
}

BENCHMARK(BM_DrawScreen)
    ->ArgNames({"screen", "gles", "w", "h"})
    ->Apply(screenArgs)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_RotatingSpritesOnGles)
    ->ArgName("sprites")
    ->Arg(300)
    ->Arg(3000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
