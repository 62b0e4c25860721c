// The soak, short: the ways found between the screens are every way the game has, two rounds of
// them end where they began, and a screen that keeps something alive is caught.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "levels/frame/level_frame.h"
#include "levels/frame/ways_out.h"
#include "screens/level_map.h"
#include "soak/soak.h"
#include "support/level_six.h"
#include "support/live_counts.h"

namespace soak_test {
namespace {

using game::ScreenId;
using testing_support::ScreenGraph;

// A way as the screen graph names it: from, to, and whether it is taken in the completion popup.
using Edge = std::tuple<ScreenId, ScreenId, bool>;

bool isLevel(ScreenId id) {
    return id != ScreenId::Home && id != ScreenId::Map;
}

// Every way the game's screens have among those in the table: play, the map's home button and
// houses, and each level's home, restart and next (along the chain), again in the completion
// popup of a level whose frame has one.
std::set<Edge> waysOfTheGame() {
    std::set<Edge> edges;
    if (game::hasScreen(ScreenId::Map)) {
        edges.insert({ScreenId::Home, ScreenId::Map, false});
        edges.insert({ScreenId::Map, ScreenId::Home, false});
    }
    for (ScreenId level : game::installedScreens()) {
        if (!isLevel(level)) continue;
        const game::FrameSettings* frame = game::levelFrameSettings(level);
        for (bool popup : {false, true}) {
            if (popup && !(frame && frame->completionPopup)) continue;
            edges.insert({level, ScreenId::Home, popup});
            edges.insert({level, level, popup});
            auto next = game::nextLevelOf(level);
            if (next && game::hasScreen(*next)) edges.insert({level, *next, popup});
        }
        if (game::hasScreen(ScreenId::Map)) edges.insert({ScreenId::Map, level, false});
    }
    return edges;
}

class SoakTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { graph = std::make_unique<ScreenGraph>(ScreenGraph::discover()); }
    static void TearDownTestSuite() { graph.reset(); }

    static std::unique_ptr<ScreenGraph> graph;
};
std::unique_ptr<ScreenGraph> SoakTest::graph;

std::string problemsOf(const soak::Result& r) {
    std::string text;
    for (const std::string& p : r.problems)
        text += "\n  " + p;
    return text;
}

TEST_F(SoakTest, TheWaysFoundOnTheScreensAreEveryWayOfTheGame) {
    std::set<Edge> found;
    for (const testing_support::Way& w : graph->ways()) {
        found.insert({w.from, w.to, w.afterCompletion});
        EXPECT_EQ(w.taps.size(), w.nodes.size()) << graph->describe(w);
    }
    testing_support::GameSession game;
    EXPECT_EQ(found, waysOfTheGame());
    EXPECT_GE(found.size(), 5u) << "play, the map's home button, a house, a level's home, restart";
    for (const testing_support::Way& w : graph->ways())
        EXPECT_NE(w.nodes.front(), "background")
            << "named after its button: " << graph->describe(w);
}

TEST_F(SoakTest, TwoRoundsOfEveryWayEndWhereTheyBegan) {
    soak::Options options;
    options.trips = 2 * static_cast<int>(graph->ways().size());
    soak::Result r = soak::run(*graph, options);
    EXPECT_TRUE(r.problems.empty()) << problemsOf(r);
    EXPECT_EQ(r.trips, options.trips);
    EXPECT_GT(r.warm.textures, 0u) << "every frame is drawn, so pictures become textures";
    EXPECT_GT(r.warm.nodes, 0u);
    EXPECT_EQ(testing_support::differences(r.warm, r.last), "");
}

// A map whose every build keeps a node of its own somewhere the screen's release cannot reach.
std::vector<std::unique_ptr<engine::Node>>& keptByTheMap() {
    static std::vector<std::unique_ptr<engine::Node>> kept;
    return kept;
}
std::unique_ptr<engine::Scene> mapThatKeepsANode() {
    keptByTheMap().push_back(engine::Node::create());
    return game::LevelScreen::createScene();
}
void installGameWithALeakyMap() {
    game::installScreens();
    game::setScreenFactory(ScreenId::Map, &mapThatKeepsANode);
}

TEST_F(SoakTest, ANodeAScreenKeepsAliveIsCaughtOnTheFirstTripThere) {
    soak::Options options;
    options.trips = 3;
    options.install = &installGameWithALeakyMap;
    ScreenGraph leaky = ScreenGraph::discover(options.install);
    soak::Result r = soak::run(leaky, options);
    keptByTheMap().clear();
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.front().find("trip 1 ("), std::string::npos) << r.problems.front();
    EXPECT_NE(r.problems.front().find("nodes"), std::string::npos) << r.problems.front();
    EXPECT_EQ(r.problems.front().find("actions"), std::string::npos) << r.problems.front();
}

// A level added by its folder and one line of the game's list is found and soaked with no change
// here: its house on the map leads to it, and its column leads back.
TEST(SoakOfANewLevel, ItsWaysAreFoundOnTheScreensAndARoundOfThemEndsWhereItBegan) {
    soak::Options options;
    options.install = &testing_support::installGameWithLevelSix;
    ScreenGraph graph = ScreenGraph::discover(options.install);
    std::set<Edge> found;
    for (const testing_support::Way& w : graph.ways())
        found.insert({w.from, w.to, w.afterCompletion});
    testing_support::GameSession game{{1024.0f, 768.0f}, options.install};
    EXPECT_EQ(found, waysOfTheGame());
    EXPECT_TRUE(found.count({ScreenId::Map, game::levelScreen(6), false}));
    options.trips = static_cast<int>(graph.ways().size());
    soak::Result r = soak::run(graph, options);
    EXPECT_TRUE(r.problems.empty()) << problemsOf(r);
}

TEST(SoakCounts, DifferencesNameOnlyWhatMovedInTheGroupAskedFor) {
    using testing_support::CountGroup;
    engine::LiveCounts a, b;
    a.nodes = 10;
    b.nodes = 11;
    a.pictureBytes = b.pictureBytes = 4096;
    b.textures = 2;
    EXPECT_EQ(testing_support::differences(a, b), "nodes 10 -> 11, textures 0 -> 2");
    EXPECT_EQ(testing_support::differences(a, b, CountGroup::Screens), "nodes 10 -> 11");
    EXPECT_EQ(testing_support::differences(a, b, CountGroup::PictureCache), "textures 0 -> 2");
    EXPECT_EQ(testing_support::differences(a, a), "");
}

}  // namespace
}  // namespace soak_test
