// The pool wall: the drill over the broken tiles, the cement tool over the damaged patches and
// the four new pieces, played at the design points a child touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "level1/pool_repair_fixture.h"

namespace level1_test {
namespace {

using L = game::LevelScreen_1;
using S = game::PoolRepairState;
using Names = std::vector<std::string>;

constexpr const char* kTap = "Button Tap.wav";

int count(const Names& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

std::vector<const engine::ParticleEmitter*> emittersOf(const L& l, const std::string& file) {
    std::vector<const engine::ParticleEmitter*> found;
    for (const engine::Node* child : l.children())
        if (auto* e = dynamic_cast<const engine::ParticleEmitter*>(child))
            if (e->file() == file) found.push_back(e);
    return found;
}

class PoolWallTest : public PoolRepairTest {
  protected:
    void SetUp() override {
        PoolRepairTest::SetUp();
        repairChair();
        session.clearRecords();
    }
    // A drill touch: down on the drill, then a move laying its bit on each tile given (1 to 11).
    void drillOver(std::initializer_list<int> tiles) {
        session.down(kPoolToolAtRest);
        for (int k : tiles)
            session.move(fingerFor(kBrokenTilePoints[k - 1], kBitFromFinger));
    }
    int32_t drilled(int k) const { return level->state().tileDrilled[k]; }
    engine::Sprite* patch(int g) const { return level->state().damagedPatches[g]; }
    void startWiping() {
        drillAllTiles();
        session.down(kPoolToolAtRest);
        session.clearRecords();
    }
    void wipe(Vec2 at, int moves) {
        for (int i = 0; i < moves; ++i)
            session.move(at);
    }
};

TEST_F(PoolWallTest, TheWallIsRepairedFromItsTapToTheClose) {
    openPoolPopup();
    for (const char* name : {"popupBackground", "poolWall", "popupFrame", "drill"})
        EXPECT_TRUE(shown(name)) << name;
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(sprite(itemOf("brokenTiles", k))->opacity(), 255) << k;
    EXPECT_TRUE(enabledColumnButtons().empty());

    drillAllTiles();
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(drilled(k), 1) << k;
    EXPECT_FALSE(level->state().drillEnabled);
    EXPECT_TRUE(level->state().cementEnabled);
    EXPECT_TRUE(shown("cementTool"));

    wipeAllPatches();
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(patch(g)->opacity(), 0) << g;
        EXPECT_EQ(level->state().patchCleared[g], 1) << g;
    }
    EXPECT_AT(designPosition("cementTool"), 525, -1000);
    EXPECT_TRUE(level->state().piecesEnabled);
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_AT(designPosition(itemOf("tilePieces", p)), kTrayPoints[p - 1].x,
                  kTrayPoints[p - 1].y);
        EXPECT_EQ(sprite(itemOf("tilePieces", p))->opacity(), 255);
    }

    placeAllPieces();
    for (int k = 1; k <= 11; ++k)
        EXPECT_FALSE(shown(itemOf("cementPatches", k))) << k;
    EXPECT_TRUE(shown("popupCloseButton"));
    EXPECT_TRUE(level->state().poolCloseEnabled);
    EXPECT_FALSE(level->state().piecesEnabled);

    closePool();
    EXPECT_FALSE(shown("brokenPoolPart"));
    EXPECT_FALSE(shown("poolWall"));
    EXPECT_FALSE(shown("popupBackground"));
    EXPECT_TRUE(shown("speakerHand"));
    EXPECT_TRUE(level->state().speakerTapEnabled);
    EXPECT_FALSE(level->state().poolCloseEnabled || level->state().poolTapEnabled);
    EXPECT_EQ(enabledColumnButtons(), Names{"settingsButton"});

    // A rubbing sound for the cement, stopped; a bell for each patch and each piece.
    const Names played = effectsPlayed();
    EXPECT_EQ(count(played, "Mask.mp3"), 1);
    EXPECT_EQ(count(played, "Bell.mp3"), 8);
    // The wall and the drill on the same touch, the drill, the cement tool, the pieces, the close.
    EXPECT_EQ(count(played, kTap), 2 + 1 + 1 + 4 + 1);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
}

// The pool wall's tap dot lies in the drill's box: the touch that opens the popup takes the drill.
// A child taps where the hand points or the broken piece itself, not a 10-unit spot beside it.
struct WallTap {
    const char* where;
    Vec2 at;
};
void PrintTo(const WallTap& t, std::ostream* os) {
    *os << t.where;
}

class PoolWallTapTest : public PoolWallTest, public ::testing::WithParamInterface<WallTap> {};

TEST_P(PoolWallTapTest, OpensThePoolWall) {
    ASSERT_TRUE(level->state().poolTapEnabled);
    session.tap(GetParam().at);
    EXPECT_FALSE(level->state().poolTapEnabled);
    EXPECT_TRUE(shown("poolWall"));
}

INSTANTIATE_TEST_SUITE_P(Taps, PoolWallTapTest,
                         ::testing::Values(WallTap{"TheMiddleOfTheBrokenPiece", {547.94f, 241.24f}},
                                           WallTap{"UnderTheHandsFingertip", {529.5f, 248.0f}},
                                           WallTap{"AFingertipOffTheSpot",
                                                   {525.0f - 20.0f, 240.0f + 20.0f}}),
                         [](const auto& info) { return std::string(info.param.where); });

TEST_F(PoolWallTest, TheTouchThatOpensThePopupTakesTheDrill) {
    session.down(kPoolWall);
    EXPECT_TRUE(shown("poolWall"));
    EXPECT_EQ(level->state().activeTool, S::kDrillTool);
    EXPECT_FALSE(shown("poolToolHand"));
    EXPECT_FALSE(shown("poolHand"));
    EXPECT_EQ(effectsPlayed(), (Names{kTap, kTap}));
}

TEST_F(PoolWallTest, ADrillMoveThatMeetsTwoTilesTakesTheLowerNumbered) {
    openPoolPopup();
    session.down(kPoolToolAtRest);
    const Vec2 between{332.30f, (444.90f + 397.97f) / 2.0f};
    session.move(fingerFor(between, kBitFromFinger));
    EXPECT_EQ(drilled(1), 1);
    EXPECT_EQ(drilled(2), 0);
    // Tile 1 is drilled: the next move there takes tile 2.
    session.move(fingerFor(between, kBitFromFinger));
    EXPECT_EQ(drilled(2), 1);
}

// Each tile the drill reaches sounds once and bursts once, where it stands, and fades out there;
// a drilled tile is not tried again, and no tile drilled before sounds or bursts again.
TEST_F(PoolWallTest, EachNewlyDrilledTileSoundsAndBurstsOnceWhereItStands) {
    openPoolPopup();
    session.clearRecords();
    drillOver({1});
    EXPECT_EQ(drilled(1), 1);
    EXPECT_EQ(effectsPlayed(), (Names{kTap, "Airsound.mp3"}));
    ASSERT_EQ(emittersOf(*level, "Tiles.plist").size(), 1u);
    EXPECT_AT(designPosition(emittersOf(*level, "Tiles.plist")[0]), kBrokenTilePoints[0].x,
              kBrokenTilePoints[0].y);

    for (int i = 0; i < 3; ++i)
        session.move(fingerFor(kBrokenTilePoints[0], kBitFromFinger));
    EXPECT_EQ(count(effectsPlayed(), "Airsound.mp3"), 1);
    EXPECT_EQ(emittersOf(*level, "Tiles.plist").size(), 1u);
    session.seconds(0.4f);
    EXPECT_EQ(sprite("brokenTiles[1]")->opacity(), 0);
    EXPECT_AT(designPosition("brokenTiles[1]"), kBrokenTilePoints[0].x, kBrokenTilePoints[0].y);

    session.clearRecords();
    session.move(fingerFor(kBrokenTilePoints[1], kBitFromFinger));
    session.move(fingerFor(kBrokenTilePoints[2], kBitFromFinger));
    EXPECT_EQ(effectsPlayed(), (Names{"Airsound.mp3", "Airsound.mp3"}));
    EXPECT_EQ(drilled(2) + drilled(3), 2);
    const auto bursts = emittersOf(*level, "Tiles.plist");
    ASSERT_EQ(bursts.size(), 3u);
    for (int k = 2; k <= 3; ++k)
        EXPECT_AT(designPosition(bursts[k - 1]), kBrokenTilePoints[k - 1].x,
                  kBrokenTilePoints[k - 1].y);
}

// The whole wall, two moves on each tile: eleven sounds and eleven bursts, one at each tile.
TEST_F(PoolWallTest, DrillingTheWholeWallSoundsAndBurstsOncePerTile) {
    openPoolPopup();
    session.clearRecords();
    drillOver({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11});
    EXPECT_EQ(count(effectsPlayed(), "Airsound.mp3"), 11);
    const auto bursts = emittersOf(*level, "Tiles.plist");
    ASSERT_EQ(bursts.size(), 11u);
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drilled(k), 1);
        EXPECT_AT(designPosition(bursts[k - 1]), kBrokenTilePoints[k - 1].x,
                  kBrokenTilePoints[k - 1].y);
    }
}

// The drill leaves only when a touch ends with all eleven marked; until then it comes back.
TEST_F(PoolWallTest, TheDrillComesBackUntilEveryTileIsMarked) {
    openPoolPopup();
    drillOver({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    session.up(kNowhere);
    EXPECT_AT(designPosition("drill"), 490, 225);
    EXPECT_TRUE(level->state().drillEnabled);
    drillOver({11});
    session.up(kNowhere);
    EXPECT_FALSE(level->state().drillEnabled);
    session.seconds(0.5f);
    EXPECT_AT(designPosition("drill"), 525, -1000);
    EXPECT_TRUE(level->state().cementEnabled);
}

// A patch loses 3 a move: the stars with the 84th, wiped with the 85th; a move over two patches
// wipes both; a wiped patch stays wiped.
TEST_F(PoolWallTest, TheCementToolWipesEveryPatchItOverlaps) {
    openPoolPopup();
    startWiping();
    wipe(kWipePoints[0], kWipesToStars - 1);
    EXPECT_EQ(patch(1)->opacity(), 6);
    EXPECT_EQ(patch(2)->opacity(), 6);
    EXPECT_EQ(patch(3)->opacity(), 255);
    EXPECT_EQ(count(effectsPlayed(), "Bell.mp3"), 0);
    EXPECT_EQ(count(effectsPlayed(), "Mask.mp3"), 1);
    EXPECT_FALSE(shown("cementTool"));
    EXPECT_TRUE(shown("cementToolActive"));

    wipe(kWipePoints[0], 1);
    EXPECT_EQ(count(effectsPlayed(), "Bell.mp3"), 2);
    const auto stars = emittersOf(*level, "Clean Stars.plist");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_AT(designPosition(stars[0]), kSlotDotPoints[0].x, kSlotDotPoints[0].y);
    EXPECT_AT(designPosition(stars[1]), kSlotDotPoints[1].x, kSlotDotPoints[1].y);
    EXPECT_EQ(level->state().patchCleared[1], 0);

    wipe(kWipePoints[0], 1);
    EXPECT_EQ(level->state().patchCleared[1], 1);
    EXPECT_EQ(level->state().patchCleared[2], 1);
    wipe(kWipePoints[0], 5);
    EXPECT_EQ(patch(1)->opacity(), 0);
    EXPECT_EQ(count(effectsPlayed(), "Mask.mp3"), 1);
}

// Lifted early the cement tool goes back to its place, and what was wiped stays wiped.
TEST_F(PoolWallTest, ACementToolLiftedEarlyGoesBackAndTheWipingRemains) {
    openPoolPopup();
    startWiping();
    wipe(kWipePoints[2], 10);
    session.up(kWipePoints[2]);
    EXPECT_TRUE(shown("cementTool"));
    EXPECT_FALSE(shown("cementToolActive"));
    EXPECT_AT(designPosition("cementTool"), 490, 225);
    EXPECT_TRUE(level->state().cementEnabled);
    EXPECT_EQ(patch(4)->opacity(), 255 - 30);
    EXPECT_EQ(level->rubbingSound().scrubSoundOn(), 0);
    const std::vector<engine::TraceEvent> effects = session.events("effect");
    EXPECT_EQ(effects.back().text("op"), "stop");

    session.down(kPoolToolAtRest);
    wipe(kWipePoints[2], 75);
    session.up(kWipePoints[2]);
    EXPECT_EQ(level->state().patchCleared[4], 1);
    EXPECT_TRUE(level->state().cementEnabled) << "three patches are still to be wiped";
}

class TilePieceTest : public PoolWallTest {
  protected:
    void SetUp() override {
        PoolWallTest::SetUp();
        openPoolPopup();
        drillAllTiles();
        wipeAllPatches();
        session.clearRecords();
    }
    engine::Sprite* piece(int p) const { return level->state().tilePieces[p]; }
};

// Let go anywhere but on its slot a piece glides back to the tray: piece 1 in 0.3 s, the others
// in 0.5 s.
TEST_F(TilePieceTest, APieceLetGoAwayFromItsSlotGlidesBackToTheTray) {
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const float back = p == 1 ? 0.3f : 0.5f;
        session.down(kTrayPoints[p - 1]);
        EXPECT_EQ(level->state().activeTool, S::kFirstPieceTool + p - 1);
        session.move(kNowhere);
        EXPECT_AT(designPosition(piece(p)), kNowhere.x + 1, kNowhere.y + 1);
        session.up(kNowhere);
        EXPECT_EQ(level->state().activeTool, S::kNoTool);
        session.seconds(back - 2.0f / 60.0f);
        EXPECT_GT(designPosition(piece(p)).x - kTrayPoints[p - 1].x, 1.0f);
        session.seconds(2.0f / 60.0f);
        EXPECT_AT(designPosition(piece(p)), kTrayPoints[p - 1].x, kTrayPoints[p - 1].y);
        EXPECT_EQ(level->state().piecePlaced[p], 0);
    }
}

// Where two pieces lie under the touch, the last one in their order is taken.
TEST_F(TilePieceTest, OfTwoPiecesUnderTheTouchTheLastIsTaken) {
    session.down(kTrayPoints[3]);
    session.move(kTrayPoints[2]);
    session.up(kTrayPoints[2]);
    session.down(kTrayPoints[2]);  // piece 4 has only begun its glide back
    EXPECT_EQ(level->state().activeTool, S::kFirstPieceTool + 3);
    EXPECT_EQ(count(effectsPlayed(), "Button Tap.wav"), 3);
}

// A placed piece fades out over its place, the cement of its group goes, and its stars come a
// second later; its box still answers, so it can be taken again unseen.
TEST_F(TilePieceTest, APlacedPieceFadesAndStillAnswers) {
    placePiece(4);
    EXPECT_EQ(level->state().piecePlaced[4], 1);
    EXPECT_AT(designPosition(piece(4)), 712.67f, 483.84f);
    EXPECT_FALSE(shown("cementPatches[11]"));
    EXPECT_TRUE(shown("cementPatches[10]"));
    session.seconds(0.9f);
    EXPECT_TRUE(emittersOf(*level, "Clean Stars.plist").empty());
    session.seconds(0.15f);
    EXPECT_EQ(piece(4)->opacity(), 0);
    EXPECT_EQ(emittersOf(*level, "Clean Stars.plist").size(), 1u);
    EXPECT_EQ(level->state().pieceSlotDots[4]->position(), (Vec2{2000, 2000}));
    EXPECT_FALSE(shown("popupCloseButton"));

    session.down({712.67f, 483.84f});
    EXPECT_EQ(level->state().activeTool, S::kFirstPieceTool + 3);
    session.move(kSlotDotPoints[3] - Vec2{1, 1});
    EXPECT_EQ(level->state().activeTool, S::kFirstPieceTool + 3) << "its slot has gone";
    session.up(kNowhere);
    session.seconds(0.55f);
    EXPECT_AT(designPosition(piece(4)), kTrayPoints[3].x, kTrayPoints[3].y);
}

// Each placement checks a second later whether all four are in; only the last one finds them.
TEST_F(TilePieceTest, TheCloseButtonComesOnlyAfterTheFourthPiece) {
    for (int p = 1; p <= 3; ++p) {
        placePiece(p);
        session.seconds(1.1f);
        EXPECT_FALSE(shown("popupCloseButton")) << p;
        EXPECT_TRUE(level->state().piecesEnabled) << p;
    }
    placePiece(4);
    session.seconds(0.9f);
    EXPECT_FALSE(shown("popupCloseButton"));
    session.seconds(0.15f);
    EXPECT_TRUE(shown("popupCloseButton"));
    EXPECT_TRUE(level->state().poolCloseEnabled);
}

}  // namespace
}  // namespace level1_test
