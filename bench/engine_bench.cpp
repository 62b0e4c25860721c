// The engine's own per-frame costs: running actions and building scenes.
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/session.h"
#include "engine/actions.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// A few pictures of different sizes in a temporary folder, shared by all benchmarks.
const std::string& pictureFolder() {
    // The static's initializer runs on the first call only, so the files are written once per
    // process and later calls return the same path.
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / "makeover-bench-pictures";
        std::filesystem::create_directories(path);
        for (int side : {16, 64, 128, 256}) {
            std::vector<unsigned char> px(static_cast<size_t>(side * side * 4), 200);
            std::string file = (path / ("p" + std::to_string(side) + ".png")).string();
            stbi_write_png(file.c_str(), side, side, 4, px.data(), side * 4);
        }
        return path.string();
    }();
    return dir;
}

// Cycles through the four names that pictureFolder() writes, so the two lists must stay in step; i
// must not be negative.
std::string pictureFor(int i) {
    static const char* names[] = {"p16.png", "p64.png", "p128.png", "p256.png"};
    return names[i % 4];
}

// The picture names carry no folder, so both callers first construct a Session on pictureFolder().
std::unique_ptr<Scene> sceneOfSprites(int count) {
    auto scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        Sprite* s = scene->add(Sprite::create(pictureFor(i)), i % 7);
        // Wraps positions into the 1366 x 768 view: sprite 200 lands at x = 200, y = 1400 % 768 =
        // 632.
        s->setPosition(static_cast<float>(i % 1366), static_cast<float>((i * 7) % 768));
    }
    return scene;
}

void BM_FrameWithPulsingMovingSprites(benchmark::State& state) {
    headless::Session session({1366, 768}, pictureFolder());
    session.app().createView("bench");
    int count = static_cast<int>(state.range(0));
    auto scene = sceneOfSprites(count);
    for (Node* n : scene->children()) {
        // Neither action finishes during the run: one repeats forever and the other has a huge
        // duration, so the load stays constant.
        n->runAction(
            act::repeatForever(act::sequence(act::scaleTo(0.7f, 0.9f), act::scaleTo(0.7f, 1.0f))));
        n->runAction(act::moveTo(1e6f, {500, 500}));
    }
    session.app().runWithScene(std::move(scene));
    session.app().startLoop();
    for (auto _ : state)
        session.app().frame(engine::kFrameSeconds);
    // N counts actions, two per sprite: 250 sprites give 500.
    state.SetComplexityN(count * 2);
    state.counters["actions"] = count * 2;
}
// Range keeps both ends and adds the powers of two between them: 250, 256, 512, 1024, 2048 and
// 4000 sprites.
BENCHMARK(BM_FrameWithPulsingMovingSprites)
    ->RangeMultiplier(2)
    ->Range(250, 4000)
    ->Complexity(benchmark::oN);

void BM_BuildAndReleaseSceneOf300Sprites(benchmark::State& state) {
    headless::Session session({1366, 768}, pictureFolder());
    session.app().createView("bench");
    // Warm: every picture's file has been opened once already.
    sceneOfSprites(4);
    for (auto _ : state) {
        // The scene is destroyed at the end of each iteration, so its release is timed too.
        auto scene = sceneOfSprites(300);
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_BuildAndReleaseSceneOf300Sprites);

}  // namespace

BENCHMARK_MAIN();
