// What finished particle emitters cost per frame, against plain sprites. A level keeps every
// burst it made until it is left, so a thousand spent emitters must cost next to nothing.
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/session.h"
#include "engine/particles.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

constexpr int kNodes = 1000;

// A short burst: 0.1 s of emission, particles living 0.1 s.
const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>emitterType</key><real>0</real>
<key>maxParticles</key><integer>20</integer>
<key>duration</key><real>0.1</real>
<key>particleLifespan</key><real>0.1</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>180</real>
<key>speed</key><real>100</real><key>speedVariance</key><real>20</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>
<key>radialAcceleration</key><real>0</real><key>tangentialAcceleration</key><real>0</real>
<key>startParticleSize</key><real>16</real><key>finishParticleSize</key><real>4</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>dot.png</string>
</dict></plist>
)";

const std::string& assetFolder() {
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / "makeover-bench-particles";
        std::filesystem::create_directories(path);
        std::vector<unsigned char> px(16 * 16 * 4, 220);
        stbi_write_png((path / "dot.png").string().c_str(), 16, 16, 4, px.data(), 16 * 4);
        std::ofstream((path / "burst.plist").string()) << kBurst;
        return path.string();
    }();
    return dir;
}

// Takes the triangles and does nothing with them, so the frame's own walk is what is measured.
class DiscardingRenderer : public Renderer {
  public:
    void beginFrame() override {}
    void drawTriangles(const Image*, const Vertex* v, int, const int*, int, BlendFunc) override {
        benchmark::DoNotOptimize(v);
    }
    void endFrame() override {}
};

Vec2 placeOf(int i) {
    return {static_cast<float>((i * 37) % 1366), static_cast<float>((i * 53) % 768)};
}

std::unique_ptr<Scene> sceneOfSprites() {
    auto scene = Scene::create();
    for (int i = 0; i < kNodes; ++i)
        scene->add(Sprite::create("dot.png"))->setPosition(placeOf(i));
    return scene;
}

std::unique_ptr<Scene> sceneOfEmitters() {
    auto scene = Scene::create();
    for (int i = 0; i < kNodes; ++i)
        scene->add(ParticleEmitter::create("burst.plist"))->setPosition(placeOf(i));
    return scene;
}

// One App::frame of the scene; state.range(0) says whether a renderer takes the drawing.
template <std::unique_ptr<Scene> (*Build)()>
void BM_Frame(benchmark::State& state) {
    headless::Session session({1366, 768}, assetFolder());
    DiscardingRenderer renderer;
    session.app().createView("bench");
    if (state.range(0)) session.app().setRenderer(&renderer);
    session.app().runWithScene(Build());
    session.app().startLoop();
    // Long enough for every burst to be over.
    session.frames(30);
    for (Node* n : session.app().runningScene()->children()) {
        if (n->needsUpdate()) {
            state.SkipWithError("an emitter is still running");
            return;
        }
    }
    for (auto _ : state)
        session.app().frame(engine::kFrameSeconds);
    state.counters["nodes"] = kNodes;
}

void BM_FramePlainSprites(benchmark::State& state) {
    BM_Frame<sceneOfSprites>(state);
}
void BM_FrameFinishedEmitters(benchmark::State& state) {
    BM_Frame<sceneOfEmitters>(state);
}
// On a busy machine the fastest repetition is the steadiest figure to compare; run with
// --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true.
double fastest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}
BENCHMARK(BM_FramePlainSprites)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_FrameFinishedEmitters)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
