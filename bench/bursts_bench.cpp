// What a child's sparkle spree leaves behind: one frame of level 5 after 3,000 taps on its
// category buttons, once every burst has burnt out, against one frame of a calm level 5. The
// bursts free themselves, so the two should cost the same. Run with
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true and compare the fastest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/game_app.h"
#include "app/screen_table.h"
#include "backends/headless/session.h"
#include "engine/renderer.h"
#include "game/screen_list.h"

namespace {

// Takes the triangles and does nothing with them, so the frame's own walk is what is measured.
class DiscardingRenderer : public engine::Renderer {
  public:
    void beginFrame() override {}
    void drawTriangles(const engine::Image*, const engine::Vertex* v, int, const int*, int,
                       engine::BlendFunc) override {
        benchmark::DoNotOptimize(v);
    }
    void endFrame() override {}
};

size_t nodesUnder(const engine::Node* root) {
    size_t n = 1;
    for (const engine::Node* child : root->children())
        n += nodesUnder(child);
    return n;
}

double fastest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

void BM_DressUpFrame(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    headless::Session session({1024.0f, 768.0f}, MAKEOVER_ASSETS_DIR);
    game::GameApp delegate;
    DiscardingRenderer renderer;
    game::resetProcessState();
    game::installScreens();
    session.app().setLogStream(nullptr);
    session.app().setRenderer(&renderer);
    session.launch(delegate);
    if (!game::changeScreen(game::ScreenId::Level5)) {
        state.SkipWithError("no level 5");
        return;
    }
    session.seconds(1.0f);
    const float slotY[] = {545.693176f, 435.847565f, 330.268021f, 226.268021f};
    for (int i = 0; i < taps; ++i)
        session.tap({65.73539f, slotY[i % 4]});
    session.seconds(3.0f);  // every burst has burnt out
    session.clearRecords();
    for (auto _ : state)
        session.app().frame(engine::kFrameSeconds);
    state.counters["nodes"] = static_cast<double>(nodesUnder(session.app().runningScene()));
}
BENCHMARK(BM_DressUpFrame)->ArgName("taps")->Arg(0)->Arg(3000)->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
