// What drawing costs, drawn for real. Every screen of the game (the home screen, the map, and
// levels 1 to 5 where their played-through scripts leave them) in each renderer at 1024 x 768 and
// 1920 x 1080: the frame time, what the engine hands the renderer (engine_draws) and, on OpenGL
// ES 2, the draw calls the GPU is given (gl_draw_calls). Beside each software frame its floor: the
// same pictures at the same places, each already scaled to the size it is drawn at, copied by a
// bare loop of SDL calls. And N rotating 64 x 64 sprites of one picture on OpenGL ES 2 into a
// pbuffer. Run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true and
// compare the fastest repetitions (the sprite test's frames per second: the median). Written
// against the backends' public calls only, so the same file builds against an older commit for a
// side-by-side run (bench/README.md).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "backends/gles/headless_gl.h"
#include "backends/headless/session.h"
#include "backends/sdl/offscreen_canvas.h"
#include "backends/sdl/rect_quad.h"
#include "engine/sprite.h"
#include "game/screen_list.h"
#include "player/script.h"
#include "player/script_runner.h"
#include "player/stage.h"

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

// Keeps every call of one frame, to be drawn again by the floor.
class RecordingRenderer : public Renderer {
  public:
    struct Call {
        const Image* image;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendFunc blend;
    };
    void beginFrame() override { calls.clear(); }
    void drawTriangles(const Image* image, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendFunc blend) override {
        calls.push_back({image, std::vector<Vertex>(vertices, vertices + vertexCount),
                         std::vector<int>(indices, indices + indexCount), blend});
    }
    void endFrame() override {}
    std::vector<Call> calls;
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

// --- The screens, as the played-through scripts leave them -----------------------------------

struct ScreenState {
    const char* name;
    const char* scriptFile;  // under scripts/, or null
    const char* steps;       // the script itself where there is no file
};
// clang-format off
const ScreenState kScreens[] = {
    {"home", nullptr, "wait 2.5\n"},
    {"map", nullptr, "wait 2.5\ntap 516 199\nwait 1.5\n"},
    {"level1", "level1.script", nullptr},
    {"level2", "level2.script", nullptr},
    {"level3", "level3.script", nullptr},
    {"level4", "level4.script", nullptr},
    // The dress-up as the demo leaves it: a new hair style, its sparkles still flying.
    {"level5", nullptr, "wait 2.5\ntap 516 199\nwait 1.5\ntap 876 411\nwait 1.5\n"
                        "tap 65.7 545.7\nwait 0.2\n"},
};
// clang-format on
constexpr int kScreenCount = sizeof(kScreens) / sizeof(kScreens[0]);

std::optional<std::string> scriptText(const ScreenState& s, std::string* error) {
    if (s.steps) return std::string(s.steps);
#ifdef MAKEOVER_SCRIPTS_DIR
    std::ifstream in(fs::path(MAKEOVER_SCRIPTS_DIR) / s.scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    if (in) return text.str();
#endif
    *error = std::string("cannot read scripts/") + s.scriptFile;
    return std::nullopt;
}

// Plays the screen's steps headless (nothing drawn), leaving out its screenshots and dumps.
bool playTo(const ScreenState& s, App& app, CapturingRenderer& renderer, std::string* error) {
    std::optional<std::string> text = scriptText(s, error);
    if (!text) return false;
    auto parsed = player::parseScript(*text);
    if (!std::holds_alternative<player::Script>(parsed)) {
        *error = std::get<player::ScriptError>(parsed).text();
        return false;
    }
    player::Script steps;
    for (const player::Command& c : std::get<player::Script>(parsed))
        if (c.kind != player::CommandKind::Screenshot && c.kind != player::CommandKind::Dump)
            steps.push_back(c);
    player::HeadlessStage stage(app, renderer);
    player::ScriptRunner(app, stage).run(steps);
    return true;
}

// The game on one screen, ready to draw through `renderer`.
class ScreenOnShow {
  public:
    ScreenOnShow(benchmark::State& state, const ScreenState& screen, int w, int h,
                 CapturingRenderer& renderer)
        : session_({static_cast<float>(w), static_cast<float>(h)}, MAKEOVER_ASSETS_DIR) {
        game::resetProcessState();
        game::installScreens();
        session_.launch(game_);
        std::string error;
        ready_ = playTo(screen, session_.app(), renderer, &error);
        if (!ready_) state.SkipWithError(error.c_str());
    }
    ~ScreenOnShow() { session_.app().setRenderer(nullptr); }
    bool ready() const { return ready_; }
    App& app() { return session_.app(); }
    Node* find(const std::string& name) const { return session_.find(name); }

  private:
    game::GameApp game_;
    headless::Session session_;
    bool ready_ = false;
};

// One frame of a screen: args are the screen, the renderer and the frame size.
void BM_DrawScreen(benchmark::State& state) {
#ifndef MAKEOVER_ASSETS_DIR
    state.SkipWithError("built without the content pack");
#else
    const ScreenState& screen = kScreens[state.range(0)];
    auto kind = static_cast<RendererKind>(state.range(1));
    int w = static_cast<int>(state.range(2)), h = static_cast<int>(state.range(3));
    Target target;
    if (!makeTarget(state, kind, w, h, &target)) return;
    ScreenOnShow shown(state, screen, w, h, *target.renderer);
    if (!shown.ready()) return;
    CountingRenderer counting(*target.renderer);
    shown.app().setRenderer(&counting);
    shown.app().draw();  // textures made before timing starts
    for (auto _ : state)
        shown.app().draw();
    state.SetLabel(std::string(screen.name) + (kind == kGles ? " gles" : " software"));
    state.counters["engine_draws"] = counting.calls();
    if (target.glRenderer)
        state.counters["gl_draw_calls"] = target.glRenderer->drawCallsLastFrame();
#endif
}

// --- The popups' veil ----------------------------------------------------------------------------

// Level 1 as its script leaves it, the completion popup open, in the software renderer: frames
// with the popup's full-screen veil and without it (the veil hidden) drawn in turns. Reports the
// fastest of each (with_ms, without_ms) and shade_ratio, the one over the other. Args are the
// frame size.
void BM_PopupShade(benchmark::State& state) {
#ifndef MAKEOVER_ASSETS_DIR
    state.SkipWithError("built without the content pack");
#else
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Target target;
    if (!makeTarget(state, kSoftware, w, h, &target)) return;
    ScreenOnShow shown(state, kScreens[2], w, h, *target.renderer);
    if (!shown.ready()) return;
    Node* shade = shown.find("popupShade");
    if (!shade) {
        state.SkipWithError("level 1's script leaves no popup open");
        return;
    }
    shown.app().setRenderer(target.renderer);
    shown.app().draw();
    using Clock = std::chrono::steady_clock;
    double with = INFINITY, without = INFINITY;
    for (auto _ : state) {
        for (bool veiled : {true, false}) {
            shade->setVisible(veiled);
            Clock::time_point start = Clock::now();
            shown.app().draw();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            (veiled ? with : without) = std::min(veiled ? with : without, ms);
        }
    }
    state.counters["with_ms"] = with;
    state.counters["without_ms"] = without;
    state.counters["shade_ratio"] = with / without;
#endif
}

// --- The software renderer's floor -------------------------------------------------------------

// A picture's part scaled to w x h as SDL's own scaled copy samples it, as a texture.
SDL_Texture* prescaled(SDL_Renderer* r, const Image& image, const sdl::RectQuad& q, int w, int h) {
    const std::vector<uint8_t>& rgba = image.pixels();
    if (w <= 0 || h <= 0 || rgba.empty()) return nullptr;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), image.width(), image.height(), 32, image.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect part{static_cast<int>(std::lround(q.u0 * image.width())),
                  static_cast<int>(std::lround(q.v0 * image.height())), 0, 0};
    part.w = static_cast<int>(std::lround(q.u1 * image.width())) - part.x;
    part.h = static_cast<int>(std::lround(q.v1 * image.height())) - part.y;
    SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(whole, &part, scaled, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, scaled);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(whole);
    return t;
}

SDL_Texture* plainTexture(SDL_Renderer* r, const Image& image) {
    const std::vector<uint8_t>& rgba = image.pixels();
    if (rgba.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()),
                                                        image.width(), image.height(), 32,
                                                        image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

SDL_BlendMode sdlBlend(BlendFunc b) {
    return b.destination == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// What the floor draws for one call: a copy of a pre-scaled picture, a filled rectangle, or the
// triangles as they are.
struct FloorStep {
    SDL_Texture* texture = nullptr;
    std::optional<sdl::RectQuad> quad;
    std::vector<SDL_Vertex> triangles;
    std::vector<int> indices;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

SDL_Vertex sdlVertex(const Vertex& v) {
    return {{v.position.x, v.position.y},
            {static_cast<Uint8>(v.color.r * 255), static_cast<Uint8>(v.color.g * 255),
             static_cast<Uint8>(v.color.b * 255), static_cast<Uint8>(v.color.a * 255)},
            {v.uv.x, v.uv.y}};
}

// Every quad that is an upright or turned rectangle (a sprite, each particle of a burst) becomes
// a copy of its own pre-scaled picture; anything else stays triangles.
std::vector<FloorStep> floorSteps(SDL_Renderer* r, const RecordingRenderer& frame) {
    std::vector<FloorStep> steps;
    for (const RecordingRenderer::Call& call : frame.calls) {
        FloorStep rest;
        rest.blend = sdlBlend(call.blend);
        const int vertexCount = static_cast<int>(call.vertices.size());
        for (size_t i = 0; i + 6 <= call.indices.size(); i += 6) {
            int first = 0;
            std::optional<sdl::RectQuad> quad;
            if (sdl::isQuadPattern(&call.indices[i], vertexCount, &first))
                quad = sdl::asRectQuad(&call.vertices[static_cast<size_t>(first)]);
            if (!quad) {
                rest.indices.insert(rest.indices.end(), &call.indices[i], &call.indices[i] + 6);
                continue;
            }
            FloorStep step;
            step.blend = rest.blend;
            int w = static_cast<int>(quad->dst.w), h = static_cast<int>(quad->dst.h);
            if (call.image) step.texture = prescaled(r, *call.image, *quad, w, h);
            if (step.texture) SDL_SetTextureBlendMode(step.texture, step.blend);
            step.quad = quad;
            steps.push_back(std::move(step));
        }
        if (rest.indices.empty()) continue;
        if (call.image) rest.texture = plainTexture(r, *call.image);
        if (rest.texture) SDL_SetTextureBlendMode(rest.texture, rest.blend);
        for (const Vertex& v : call.vertices)
            rest.triangles.push_back(sdlVertex(v));
        steps.push_back(std::move(rest));
    }
    return steps;
}

void drawFloor(SDL_Renderer* r, const std::vector<FloorStep>& steps) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const FloorStep& s : steps) {
        if (s.quad && s.texture) {
            SDL_SetTextureColorMod(s.texture, s.quad->color.r, s.quad->color.g, s.quad->color.b);
            SDL_SetTextureAlphaMod(s.texture, s.quad->color.a);
            if (s.quad->angle == 0.0 && s.quad->flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(r, s.texture, nullptr, &s.quad->dst);
            else
                SDL_RenderCopyExF(r, s.texture, nullptr, &s.quad->dst, s.quad->angle, nullptr,
                                  s.quad->flip);
        } else if (s.quad) {
            SDL_SetRenderDrawBlendMode(r, s.blend);
            SDL_SetRenderDrawColor(r, s.quad->color.r, s.quad->color.g, s.quad->color.b,
                                   s.quad->color.a);
            SDL_RenderFillRectF(r, &s.quad->dst);
        } else {
            SDL_RenderGeometry(r, s.texture, s.triangles.data(),
                               static_cast<int>(s.triangles.size()), s.indices.data(),
                               static_cast<int>(s.indices.size()));
        }
    }
    SDL_RenderFlush(r);
}

// The software frame's floor: args are the screen and the frame size.
void BM_SoftwareFloor(benchmark::State& state) {
#ifndef MAKEOVER_ASSETS_DIR
    state.SkipWithError("built without the content pack");
#else
    const ScreenState& screen = kScreens[state.range(0)];
    int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    Target target;
    if (!makeTarget(state, kSoftware, w, h, &target)) return;
    ScreenOnShow shown(state, screen, w, h, *target.renderer);
    if (!shown.ready()) return;
    RecordingRenderer frame;
    shown.app().setRenderer(&frame);
    shown.app().draw();
    SDL_Renderer* r = target.canvas->sdlRenderer();
    std::vector<FloorStep> steps = floorSteps(r, frame);
    for (auto _ : state)
        drawFloor(r, steps);
    for (FloorStep& s : steps)
        if (s.texture) SDL_DestroyTexture(s.texture);
    state.SetLabel(std::string(screen.name) + " software floor");
    state.counters["engine_draws"] = static_cast<double>(frame.calls.size());
#endif
}

// --- N sprites -----------------------------------------------------------------------------------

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

constexpr std::pair<int, int> kSizes[] = {{1024, 768}, {1920, 1080}};

void screenArgs(benchmark::internal::Benchmark* b) {
    for (int screen = 0; screen < kScreenCount; ++screen)
        for (int kind : {kSoftware, kGles})
            for (auto size : kSizes)
                b->Args({screen, kind, size.first, size.second});
}

void floorArgs(benchmark::internal::Benchmark* b) {
    for (int screen = 0; screen < kScreenCount; ++screen)
        for (auto size : kSizes)
            b->Args({screen, size.first, size.second});
}

BENCHMARK(BM_DrawScreen)
    ->ArgNames({"screen", "gles", "w", "h"})
    ->Apply(screenArgs)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_PopupShade)
    ->ArgNames({"w", "h"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFloor)
    ->ArgNames({"screen", "w", "h"})
    ->Apply(floorArgs)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_RotatingSpritesOnGles)
    ->ArgName("sprites")
    ->Arg(300)
    ->Arg(3000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
