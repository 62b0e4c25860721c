// What a frame costs in a real window on OpenGL ES 2, shown with no wait for the display (swap
// interval 0): N rotating 64 x 64 sprites of one picture through the engine, the same sprites
// drawn by a bare SDL2 + OpenGL ES 2 loop in one draw call (the floor: nothing but the sprites),
// and the first frame of the home screen from opening the window to the frame shown. Needs a
// display: run under Xvfb as bench/README.md says, with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true, and compare medians. Written against the
// backends' public calls only, so the same file builds against an older commit for a side-by-side
// run (bench/README.md).
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "backends/headless/session.h"
#include "backends/sdl/window.h"
#include "engine/sprite.h"
#include "game/screen_list.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSide = 64;

// A disc on a clear ground, so edges are blended as a game's pictures are.
std::vector<unsigned char> discPixels() {
    std::vector<unsigned char> px(kSide * kSide * 4);
    for (size_t p = 0; p < px.size(); p += 4) {
        int x = static_cast<int>(p / 4 % kSide) - kSide / 2;
        int y = static_cast<int>(p / 4 / kSide) - kSide / 2;
        px[p] = static_cast<unsigned char>(128 + x * 3);
        px[p + 1] = static_cast<unsigned char>(128 + y * 3);
        px[p + 2] = 200;
        px[p + 3] = x * x + y * y < 30 * 30 ? 255 : 0;
    }
    return px;
}

const std::string& spriteFolder() {
    static const std::string dir = [] {
        fs::path path = fs::temp_directory_path() / "makeover-bench-window";
        fs::create_directories(path);
        std::vector<unsigned char> px = discPixels();
        stbi_write_png((path / "sprite.png").string().c_str(), kSide, kSide, 4, px.data(),
                       kSide * 4);
        return path.string();
    }();
    return dir;
}

// Where sprite i stands, in pixels (y down), and how far it has turned by frame f.
Vec2 spritePlace(int i) {
    return {static_cast<float>((i * 97) % kWidth), static_cast<float>((i * 61) % kHeight)};
}
float spriteTurn(int i, int frame) {
    return static_cast<float>(frame + i);
}

// SDL's video, started once for the whole run and kept: started and stopped again and again, it
// now and then finds no display on a busy machine. The skip says why there is none.
struct VideoForBench {
    explicit VideoForBench(benchmark::State& state) {
        static const std::string error = [] {
            std::string why;
            for (int attempt = 0; attempt < 3; ++attempt)
                if (sdl::startVideo(&why)) return std::string();
            return why;
        }();
        started = error.empty();
        if (!started) state.SkipWithError(("no display (run under Xvfb): " + error).c_str());
    }
    bool started = false;
};

void BM_EngineSpritesInWindow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    VideoForBench video(state);
    if (!video.started) return;
    headless::Session session({kWidth, kHeight}, spriteFolder());
    App& app = session.app();
    std::string error;
    auto window = sdl::Window::open("bench", kWidth, kHeight, sdl::WindowDrawing::Gles,
                                    SurfaceAttributes{}, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    app.setView(std::make_unique<View>("bench", window->pixelSize()));
    auto scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < n; ++i) {
        Sprite* s = scene->add(Sprite::create("sprite.png"));
        Vec2 p = spritePlace(i);
        s->setPosition({p.x, kHeight - p.y});
        sprites.push_back(s);
    }
    app.runWithScene(std::move(scene));
    app.setRenderer(&window->renderer());
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i)
            sprites[static_cast<size_t>(i)]->setRotation(spriteTurn(i, frame));
        app.draw();
        SDL_PumpEvents();
    }
    app.setRenderer(nullptr);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor: the same sprites with nothing between the loop and OpenGL ES 2. One texture, one
// buffer of corners filled each frame, one draw call, one swap.
constexpr const char* kFloorVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
uniform vec2 u_scale;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_uv = a_uv;
}
)";
constexpr const char* kFloorFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

GLuint floorShader(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

void BM_FloorSpritesInWindow(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    VideoForBench video(state);
    if (!video.started) return;
    // OpenGL ES 2 the platform's own way, whatever an earlier window of this run asked for.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_GL_SetSwapInterval(0);
    GLuint program = glCreateProgram();
    glAttachShader(program, floorShader(GL_VERTEX_SHADER, kFloorVertex));
    glAttachShader(program, floorShader(GL_FRAGMENT_SHADER, kFloorFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_uv");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "u_scale"), 2.0f / kWidth, -2.0f / kHeight);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<unsigned char> px = discPixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // 16-bit indices, as OpenGL ES 2 has them: up to 16,384 sprites.
    std::vector<uint16_t> indices;
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 2, 1, 3, 2})
            indices.push_back(static_cast<uint16_t>(i * 4 + k));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    std::vector<float> corners(static_cast<size_t>(n) * 16);
    int frame = 0;
    const float half = kSide / 2.0f;
    const float cx[4] = {-half, half, -half, half}, cy[4] = {-half, -half, half, half};
    const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i) {
            Vec2 p = spritePlace(i);
            float a = spriteTurn(i, frame) * 3.14159265f / 180.0f;
            float c = std::cos(a), s = std::sin(a);
            float* out = &corners[static_cast<size_t>(i) * 16];
            for (int k = 0; k < 4; ++k) {
                // Clockwise on screen, with y down.
                out[k * 4] = p.x + cx[k] * c - cy[k] * s;
                out[k * 4 + 1] = p.y + cx[k] * s + cy[k] * c;
                out[k * 4 + 2] = u[k];
                out[k * 4 + 3] = v[k];
            }
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                     corners.data(), GL_STREAM_DRAW);
        if (n > 0) glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
        SDL_GL_SwapWindow(window);
        SDL_PumpEvents();
    }
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// From opening the window to the home screen's first frame shown: the window and its context
// made, the game launched, its pictures read and uploaded, one frame drawn and swapped.
void BM_FirstFrameInWindow(benchmark::State& state) {
#ifndef MAKEOVER_ASSETS_DIR
    state.SkipWithError("built without the content pack");
#else
    VideoForBench video(state);
    if (!video.started) return;
    for (auto _ : state) {
        state.PauseTiming();
        game::resetProcessState();
        game::installScreens();
        game::GameApp game;
        auto session =
            std::make_unique<headless::Session>(engine::Size{kWidth, kHeight}, MAKEOVER_ASSETS_DIR);
        App& app = session->app();
        std::unique_ptr<sdl::Window> window;
        std::string error;
        app.setViewFactory([&](const std::string& title) {
            window = sdl::Window::open(title, kWidth, kHeight, sdl::WindowDrawing::Gles,
                                       app.surfaceAttributes(), &error);
            if (window) app.setRenderer(&window->renderer());
            return std::make_unique<View>(title, window ? window->pixelSize() : Size{});
        });
        state.ResumeTiming();
        session->launch(game);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        app.frame(engine::kFrameSeconds);
        glFinish();
        state.PauseTiming();
        app.setRenderer(nullptr);
        session.reset();
        window.reset();
        state.ResumeTiming();
    }
#endif
}

// The engine and the floor at the same counts, 0 being the cost of showing a frame.
void spriteCounts(benchmark::internal::Benchmark* b) {
    b->ArgName("sprites")->UseRealTime()->Unit(benchmark::kMillisecond);
    for (int n : {0, 300, 3000, 10000})
        b->Arg(n);
}

BENCHMARK(BM_EngineSpritesInWindow)->Apply(spriteCounts);
BENCHMARK(BM_FloorSpritesInWindow)->Apply(spriteCounts);
BENCHMARK(BM_FirstFrameInWindow)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
