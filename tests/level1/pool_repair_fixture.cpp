#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

constexpr Vec2 kPlayButton{516, 199};
constexpr Vec2 kPoolRepairHouse{266.4f, 228.3f};
// A little more than a step's delay, so that its callback has run.
constexpr float kMargin = 0.1f;

}  // namespace

void PoolRepairTest::SetUp() {
    ASSERT_TRUE(session.launch());
    session.tap(kPlayButton);
    session.finishScreenChange();
    session.tap(kPoolRepairHouse);
    session.finishScreenChange();
    level = session.screenAs<game::LevelScreen_1>();
    ASSERT_NE(level, nullptr);
    session.clearRecords();
}

void PoolRepairTest::openChairPopup() {
    session.tap(kBrokenChair);
}

void PoolRepairTest::sawStrokes(int moves) {
    for (int i = 0; i < moves; ++i)
        session.move(kSawingPoint);
}

void PoolRepairTest::cutLeg() {
    session.down(kSawAtRest);
    sawStrokes(kStrokesToCut);
    session.up(kSawingPoint);
    session.seconds(1.0f + kMargin);
}

void PoolRepairTest::fitLeg() {
    session.down(kNewLegAtRest);
    session.move(kLegDropPoint);
    session.up(kLegDropPoint);
    session.seconds(0.5f + 0.5f + kMargin);
}

void PoolRepairTest::setNail() {
    session.down(kNailAtRest);
    session.move(kNailDropPoint);
    session.up(kNailDropPoint);
    session.seconds(0.5f + kMargin);
}

void PoolRepairTest::bringHammer() {
    session.tap(kHammerAtRest);
    session.seconds(1.0f + kMargin);
}

void PoolRepairTest::strikeNail() {
    session.tap(kHammerAtNail);
    session.seconds(0.2f + kMargin);
}

void PoolRepairTest::closeChair() {
    session.seconds(0.5f + kMargin);  // the hammer leaves and the close button comes
    session.tap(kChairClose);
}

void PoolRepairTest::repairChair() {
    openChairPopup();
    cutLeg();
    fitLeg();
    setNail();
    bringHammer();
    for (int strike = 0; strike < 3; ++strike)
        strikeNail();
    closeChair();
}

void PoolRepairTest::openColumn() {
    session.tap(kSettings);
    session.seconds(0.5f + kMargin);
}

engine::Sprite* PoolRepairTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    EXPECT_NE(s, nullptr) << name;
    return s;
}

Vec2 PoolRepairTest::designPosition(const engine::Node* node) const {
    return {node->position().x / level->designScaleX, node->position().y / level->designScaleY};
}

std::vector<std::string> PoolRepairTest::effectsPlayed() const {
    std::vector<std::string> files;
    for (const engine::TraceEvent& e : session.events("effect"))
        if (e.text("op") == "play") files.push_back(e.text("file"));
    return files;
}

std::vector<std::string> PoolRepairTest::enabledColumnButtons() const {
    std::vector<std::string> names;
    for (const engine::ImageButton* b : level->hudMenu->buttons())
        if (b->isEnabled()) names.push_back(b->name());
    return names;
}

}  // namespace level1_test
