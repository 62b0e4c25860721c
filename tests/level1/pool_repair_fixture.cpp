/*
 * Plays the level by touch alone: a step presses, moves and releases at the header's design
 * points, then, where delays follow, runs the session's clock past them. The full repairs chain
 * these steps in the order the level opens them: chair, wall, speaker. The repair steps assert
 * nothing themselves, so a touch that misses shows only in what a test later reads from `level`,
 * the sprites or the session's records.
 */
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
    // Stops here on a failed cast, as the tests read `level` without checking it.
    ASSERT_NE(level, nullptr);
    // Drops the sounds of the way in, so tests count only their own.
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
    // Two delays run back to back; the margin is added once for the whole chain.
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

void PoolRepairTest::repairChairInItsPopup() {
    cutLeg();
    fitLeg();
    setNail();
    bringHammer();
    for (int strike = 0; strike < 3; ++strike)
        strikeNail();
}

void PoolRepairTest::repairChair() {
    openChairPopup();
    repairChairInItsPopup();
    closeChair();
}

void PoolRepairTest::openPoolPopup() {
    session.tap(kPoolWall);
}

void PoolRepairTest::drillAllTiles() {
    session.down(kPoolToolAtRest);
    for (Vec2 tile : kBrokenTilePoints) {
        // The finger is offset so that the bit, not the finger, meets the tile: for the first,
        // (332.30 + 124, 444.90 - 70) = (456.30, 374.90).
        session.move(fingerFor(tile, kBitFromFinger));
        session.move(fingerFor(tile, kBitFromFinger));
    }
    session.up(kNowhere);
    session.seconds(0.5f + kMargin);
}

void PoolRepairTest::wipeAllPatches() {
    session.down(kPoolToolAtRest);
    // Three points clear four patches, the first lying over two of them: 3 * 85 = 255 moves in one
    // touch.
    for (Vec2 at : kWipePoints)
        for (int i = 0; i < kWipesToClear; ++i)
            session.move(at);
    session.up(kWipePoints[2]);
    session.seconds(0.5f + 0.5f + kMargin);  // the pieces come to the tray
}

// `piece` counts from 1, the point arrays from 0. The last move stops one unit short on both axes,
// and the release lands on the dot itself. It doesn't wait afterwards; placeAllPieces() does so
// once, after the fourth.
void PoolRepairTest::placePiece(int piece) {
    session.down(kTrayPoints[piece - 1]);
    session.move(kSlotDotPoints[piece - 1] - Vec2{1, 1});
    session.up(kSlotDotPoints[piece - 1]);
}

void PoolRepairTest::placeAllPieces() {
    for (int piece = 1; piece <= 4; ++piece)
        placePiece(piece);
    session.seconds(1.0f + kMargin);
}

void PoolRepairTest::closePool() {
    session.tap(kPopupClose);
}

void PoolRepairTest::repairWall() {
    openPoolPopup();
    drillAllTiles();
    wipeAllPatches();
    placeAllPieces();
    closePool();
}

void PoolRepairTest::openSpeakerPopup() {
    session.tap(kBrokenSpeaker);
}

void PoolRepairTest::screwdriverOverAllScrews() {
    session.down(kScrewdriverAtRest);
    for (Vec2 screw : kScrewPoints)
        session.move(fingerFor(screw, kTipFromFinger));
    session.up(kNowhere);
    session.seconds(0.5f + kMargin);
}

// Keeps the order of kWireEnds, since a wire answers only once the one before it is joined. No
// time passes between taps, so the four joins share one bell.
void PoolRepairTest::joinAllWires() {
    for (Vec2 end : kWireEnds)
        session.tap(end);
}

void PoolRepairTest::waitForTheCoverBack() {
    // The joined wires settle (1.5 s), the cover comes back (1.5 s) and the screws one by one,
    // then the screwdriver (2.5 s and its move of 0.5 s).
    session.seconds(1.5f + 1.5f + 2.5f + 0.5f + kMargin);
}

void PoolRepairTest::closeSpeaker() {
    session.tap(kPopupClose);
}

void PoolRepairTest::repairSpeaker() {
    openSpeakerPopup();
    screwdriverOverAllScrews();
    joinAllWires();
    waitForTheCoverBack();
    // The same sweep now drives the screws in, which works only after the wait above.
    screwdriverOverAllScrews();
    closeSpeaker();
}

void PoolRepairTest::waitForTheHose() {
    session.seconds(1.5f + kMargin);
}

void PoolRepairTest::repairAllButTheWater() {
    repairChair();
    repairWall();
    repairSpeaker();
    waitForTheHose();
}

void PoolRepairTest::openColumn() {
    session.tap(kSettings);
    session.seconds(0.5f + kMargin);
}

void PoolRepairTest::restartThroughTheColumn() {
    session.tap({70, 250});
    session.finishScreenChange();
    auto* fresh = session.screenAs<game::LevelScreen_1>();
    ASSERT_NE(fresh, nullptr);
    // A different pointer proves that the level was rebuilt; `level` must then follow it.
    ASSERT_NE(fresh, level);
    level = fresh;
}

engine::Sprite* PoolRepairTest::sprite(const std::string& name) const {
    auto* s = session.find<engine::Sprite>(name);
    // Doesn't end the test: an unknown name is reported and the caller gets null.
    EXPECT_NE(s, nullptr) << name;
    return s;
}

// Names come in the menu's own order, which matters to tests comparing whole lists.
std::vector<std::string> PoolRepairTest::enabledColumnButtons() const {
    std::vector<std::string> names;
    for (const engine::ImageButton* b : level->hudMenu->buttons())
        if (b->isEnabled()) names.push_back(b->name());
    return names;
}

}  // namespace level1_test
