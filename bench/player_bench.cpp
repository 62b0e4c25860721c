// What the player costs: drawing a busy frame in the software renderer against the same sprites
// drawn by a hand-written loop of raw SDL calls, and how fast a headless run gets through game
// time. Run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true and compare
// the fastest repetitions.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "backends/headless/session.h"
#include "backends/sdl/offscreen_canvas.h"
#include "engine/sprite.h"
#include "game/screen_list.h"
#include "player/player.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr int kSprites = 300;

// Mixed sizes, from a hit dot to a panel.
constexpr int kPictureSides[] = {12, 32, 64, 96, 128, 200, 256, 360};
constexpr int kPictureCount = sizeof(kPictureSides) / sizeof(kPictureSides[0]);

std::string pictureName(int i) {
    return "picture_" + std::to_string(i) + ".png";
}

const std::string& assetFolder() {
    static const std::string dir = [] {
        fs::path path = fs::temp_directory_path() / "makeover-bench-player";
        fs::create_directories(path);
        for (int i = 0; i < kPictureCount; ++i) {
            int side = kPictureSides[i];
            std::vector<unsigned char> px(static_cast<size_t>(side) * side * 4);
            for (size_t p = 0; p < px.size(); p += 4) {
                px[p] = static_cast<unsigned char>(40 * i);
                px[p + 1] = static_cast<unsigned char>(p % 251);
                px[p + 2] = 180;
                px[p + 3] = (p / 4) % 7 == 0 ? 0 : 255;  // some see-through pixels
            }
            stbi_write_png((path / pictureName(i)).string().c_str(), side, side, 4, px.data(),
                           side * 4);
        }
        return path.string();
    }();
    return dir;
}

// One sprite of the busy frame, in the view's pixels (y down).
struct Placed {
    int picture;
    float x, y;
    float scale;
    float rotation;  // degrees, clockwise
    uint8_t opacity;
};

std::vector<Placed> busyFrame() {
    std::vector<Placed> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back({i % kPictureCount, static_cast<float>((i * 97) % kWidth),
                           static_cast<float>((i * 61) % kHeight), 0.75f + 0.25f * (i % 3),
                           i % 4 == 0 ? static_cast<float>((i * 13) % 360) : 0.0f,
                           static_cast<uint8_t>(i % 5 == 0 ? 160 : 255)});
    }
    return sprites;
}

std::unique_ptr<sdl::OffscreenCanvas> canvasOrSkip(benchmark::State& state) {
    std::string error;
    auto canvas = sdl::OffscreenCanvas::create(kWidth, kHeight, &error);
    if (!canvas) state.SkipWithError(("no canvas: " + error).c_str());
    return canvas;
}

// The frame as the game draws it: a scene of sprites walked by the engine.
void BM_DrawSpritesThroughTheEngine(benchmark::State& state) {
    auto canvas = canvasOrSkip(state);
    if (!canvas) return;
    headless::Session session({kWidth, kHeight}, assetFolder());
    App& app = session.app();
    app.createView("bench");
    auto scene = Scene::create();
    for (const Placed& p : busyFrame()) {
        Sprite* s = scene->add(Sprite::create(pictureName(p.picture)));
        s->setPosition({p.x, kHeight - p.y});
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        s->setOpacity(p.opacity);
    }
    app.runWithScene(std::move(scene));
    app.setRenderer(&canvas->renderer());
    for (auto _ : state)
        app.draw();
    app.setRenderer(nullptr);
    state.counters["sprites"] = kSprites;
}

// The same sprites with nothing between the loop and SDL.
void BM_DrawSpritesWithRawSdl(benchmark::State& state) {
    auto canvas = canvasOrSkip(state);
    if (!canvas) return;
    SDL_Renderer* r = canvas->sdlRenderer();
    std::vector<SDL_Texture*> textures;
    std::vector<int> sides;
    for (int i = 0; i < kPictureCount; ++i) {
        int w = 0, h = 0, n = 0;
        std::string file = (fs::path(assetFolder()) / pictureName(i)).string();
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px, w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        stbi_image_free(px);
        textures.push_back(t);
        sides.push_back(w);
    }
    const std::vector<Placed> sprites = busyFrame();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Placed& p : sprites) {
            float side = static_cast<float>(sides[p.picture]) * p.scale;
            SDL_FRect dst{p.x - side / 2, p.y - side / 2, side, side};
            SDL_SetTextureAlphaMod(textures[p.picture], p.opacity);
            SDL_RenderCopyExF(r, textures[p.picture], nullptr, &dst, p.rotation, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    state.counters["sprites"] = kSprites;
}

// A long headless session through the player: the map, the dress-up level, every category
// tapped over and over, the column, and back home.
std::string longScript(int rounds) {
    std::string s = "wait 2.5\n";
    for (int round = 0; round < rounds; ++round) {
        s += "tap 516 199\nwait 1\ntap 876 411\nwait 1\n";
        for (const char* page : {"tap 65.7 657.6\n", "tap 65.7 115.4\n"}) {
            s += page;
            for (const char* y : {"545.7", "435.8", "330.3", "226.3"})
                s += std::string("tap 65.7 ") + y + "\nwait 0.4\n";
        }
        s += "tap 940 650\nwait 0.6\ntap 940 550\nwait 2.5\n";
    }
    return s + "wait 5\n";
}

// The game time a script runs, in frames as the player runs them.
double gameSecondsOf(const player::Script& script) {
    long long frames = 0;
    for (const player::Command& c : script) {
        switch (c.kind) {
            case player::CommandKind::Wait:
                frames += headless::framesFor(c.seconds);
                break;
            case player::CommandKind::Tap:
                frames += 2;
                break;
            default:
                frames += 1;
                break;
        }
    }
    return static_cast<double>(frames) * engine::kFrameSeconds;
}

void BM_HeadlessGameSecondsPerWallSecond(benchmark::State& state) {
#ifndef MAKEOVER_ASSETS_DIR
    state.SkipWithError("built without the content pack");
#else
    auto parsed = player::parseScript(longScript(static_cast<int>(state.range(0))));
    if (!std::holds_alternative<player::Script>(parsed)) {
        state.SkipWithError(std::get<player::ScriptError>(parsed).text().c_str());
        return;
    }
    const player::Script script = std::get<player::Script>(parsed);
    player::Options options;
    options.headless = true;
    options.assets = MAKEOVER_ASSETS_DIR;
    for (auto _ : state) {
        game::resetProcessState();
        game::installScreens();
        game::GameApp game;
        player::Player p(options, script);
        if (p.run(game) != player::kExitOk) {
            state.SkipWithError("the player failed");
            return;
        }
    }
    // Wall seconds per game second, a time like the benchmark's own, so that the "min" of the
    // repetitions is the fastest one (a rate's "min" would be the slowest).
    state.counters["wall_s_per_game_s"] =
        benchmark::Counter(gameSecondsOf(script), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
#endif
}

double fastest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_DrawSpritesThroughTheEngine)->ComputeStatistics("min", fastest);
BENCHMARK(BM_DrawSpritesWithRawSdl)->ComputeStatistics("min", fastest);
BENCHMARK(BM_HeadlessGameSecondsPerWallSecond)
    ->ArgName("rounds")
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
