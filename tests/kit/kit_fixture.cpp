/*
 * Builds the small level from a table of sprite rows and runs it as the current screen for each
 * kit test. SetUp launches the session, hands the level's scene to the app and keeps a plain
 * pointer to the level. A touch runs the level's check rows when it begins, then the branch of the
 * held tool as it moves and ends.
 */
#include "kit/kit_fixture.h"

#include "app/screen_factory.h"
#include "app/sprite_rows.h"

namespace kit_test {
namespace {

using L = KitLevel;
using game::PointIn;
using game::slot;

// clang-format off
constexpr game::SpriteRow<L> kRows[] = {
    {slot<&L::target>,    "target",    "Dot2.png",      {700, 300}, 2},
    {slot<&L::tool>,      "tool",      "Left_Hand.png", {200, 200}, 5},
    {slot<&L::toolDot>,   "toolDot",   "Dot.png",       {0, 0},     -1},
    {slot<&L::pieces, 0>, "pieces[0]", "Dot2.png",      {400, 500}, 3},
    {slot<&L::pieces, 1>, "pieces[1]", "Dot2.png",      {400, 500}, 3, false, 80, 0.5f},
    {slot<&L::pieces, 2>, "pieces[2]", "Dot2.png",      {600, 500}, 3, true, 255, 1.0f, {0, 0}},
    {slot<&L::parked>,    "parked",    "Dot.png",       {5000, 5000}, 3, true, 255, 1.0f, {0.5f, 0.5f}, PointIn::Layer},
};
// clang-format on

}  // namespace

// When the layer cannot be set up no row is built, so the sprite pointers stay null.
bool KitLevel::init() {
    if (!initLayer()) return false;
    storeDesignScale();
    listenForTouches();
    game::buildSprites(*this, kRows);
    return true;
}

bool KitLevel::onTouchBegan() {
    game::runTouchChecks(*this, checks);
    return true;
}

void KitLevel::onTouchMoved() {
    game::driveHeldTool(*this, &L::activeTool, branches, game::ToolPhase::Moved);
}

void KitLevel::onTouchEnded() {
    game::driveHeldTool(*this, &L::activeTool, branches, game::ToolPhase::Ended);
}

void KitTest::SetUp() {
    ASSERT_TRUE(session.launch());
    auto scene = game::createScreenScene<KitLevel>();
    ASSERT_NE(scene, nullptr);
    session.app().runWithScene(std::move(scene));
    level = session.screenAs<KitLevel>();
    ASSERT_NE(level, nullptr);
    session.frames(1);
    // Drops what launch and the first frame recorded, so a test sees its own events alone.
    session.clearRecords();
}

engine::Vec2 KitTest::designPosition(const engine::Node* node) const {
    return session.designPointOf(node);
}

std::vector<std::string> KitTest::effectsPlayed() const {
    return session.effectsPlayed();
}

// Walks the tree with a list instead of recursion and counts the level itself, so a level without
// children gives 1.
size_t KitTest::nodesInLevel() const {
    size_t n = 0;
    std::vector<const engine::Node*> todo{level};
    while (!todo.empty()) {
        const engine::Node* node = todo.back();
        todo.pop_back();
        ++n;
        for (const engine::Node* c : node->children())
            todo.push_back(c);
    }
    return n;
}

}  // namespace kit_test
