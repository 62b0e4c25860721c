// The pool wall, the second task: in the pool popup the drill takes the eleven broken tiles out,
// the cement tool wipes the four damaged patches off down to the fresh cement, and four new
// pieces are dragged into their places; the close button hides the broken part of the wall on
// the poolside and arms the speaker.
#include "app/sound_switch.h"
#include "levels/kit/bursts.h"
#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/kit/wear.h"
#include "levels/level1/level_screen_1.h"

namespace game {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kParked{10000, 10000};  // screen units: where a hit dot waits to be needed

// Each broken tile k (1 to 11) of the wall, the fresh cement under it, and the damaged patch
// (and the new piece) it belongs to.
struct BrokenTile {
    const char* picture;
    Vec2 point;
    Vec2 cementPoint;
    int group;
};
// clang-format off
constexpr kit::Numbered<BrokenTile, 11> kBrokenTiles = {{
    {"1_tile_1.png", {332.30f, 444.90f}, {332.30f, 441.90f}, 1},
    {"1_tile_2.png", {332.30f, 397.97f}, {332.30f, 397.97f}, 1},
    {"1_tile_3.png", {332.30f, 354.04f}, {332.30f, 354.04f}, 1},
    {"1_tile_4.png", {330.30f, 307.13f}, {332.30f, 307.13f}, 1},
    {"1_tile_5.png", {378.22f, 307.13f}, {375.22f, 307.13f}, 1},
    {"2_tile_1.png", {459.09f, 397.98f}, {459.09f, 397.98f}, 2},
    {"2_tile_2.png", {506.01f, 353.05f}, {503.01f, 353.05f}, 2},
    {"3_tile_1.png", {584.88f, 310.12f}, {584.88f, 309.12f}, 3},
    {"3_tile_2.png", {628.81f, 310.12f}, {628.81f, 309.12f}, 3},
    {"3_tile_3.png", {670.74f, 310.12f}, {669.74f, 309.12f}, 3},
    {"4_tile_1.png", {713.67f, 483.84f}, {712.17f, 482.84f}, 4},
}};
// clang-format on
constexpr const char* kCementPicture = "cement_1.png";

// The damaged patches, group 1 to 4.
struct DamagedPatch {
    const char* picture;
    Vec2 point;
};
constexpr kit::Numbered<DamagedPatch, 4> kPatches = {{
    {"tiles_01_demaged.png", {354.26f, 375.02f}},
    {"tiles_02_demaged.png", {480.05f, 376.01f}},
    {"tiles_03_demaged.png", {628.81f, 310.12f}},
    {"tiles_04_demaged.png", {712.67f, 483.84f}},
}};

// The new pieces, 1 to 4, one for each group: they come in from the right to the tray and are
// dropped where their hit dot meets the slot dot. The stars of group g come at slot dot g.
struct NewPiece {
    const char* picture;
    Vec2 tray;
    Vec2 slotDot;
    Vec2 fitted;
    float returnSeconds;
};
// clang-format off
constexpr kit::Numbered<NewPiece, 4> kPieces = {{
    {"tiles_01_puzzle_hint.png", {467, 257}, {357.26f, 374.02f}, {354.26f, 373.02f}, 0.3f},
    {"tiles_02_puzzle_hint.png", {342, 215}, {483.05f, 374.02f}, {480.05f, 376.01f}, 0.5f},
    {"tiles_03_puzzle_hint.png", {603, 202}, {631.80f, 307.13f}, {628.81f, 310.12f}, 0.5f},
    {"tiles_04_puzzle.png",      {723, 202}, {713.67f, 483.84f}, {712.67f, 483.84f}, 0.5f},
}};
// clang-format on
constexpr float kPieceStartX = 1500.0f;  // off-screen right, at the tray's height

constexpr int kBrokenTileZ = 210;
constexpr int kPatchZ = 208;
constexpr int kCementZ = 206;
constexpr int kPieceZ = 218;
constexpr int kDotZ = -1;
constexpr int kTransparent = 0;
constexpr int kOpaque = 255;

constexpr Vec2 kToolHome{490, 225};
constexpr Vec2 kToolGone{525, -1000};
constexpr Vec2 kSlotDotGone{2000, 2000};  // screen units
constexpr float kToolLeaveSeconds = 0.5f;

// The drill's bit and the drill itself, from the finger.
constexpr Vec2 kDrillFromFinger{-50, 30};
constexpr Vec2 kBitFromFinger{-124, 70};
constexpr float kDrilledFadeSeconds = 0.3f;

constexpr Vec2 kPieceFromFinger{1, 1};
constexpr float kPlacedFadeSeconds = 1.0f;

constexpr int kBurstZ = 250;
constexpr const char* kStarsFile = "Clean Stars.plist";

}  // namespace

using L = LevelScreen_1;

// In building order: the sprites of the arrays from the tables above, the others from rows.
void LevelScreen_1::buildPoolPopup() {
    // clang-format off
    static constexpr SpriteRow<L> kPopupFront[] = {
        {slot<&L::poolWall>,         "poolWall",         "Pool_popup_bg.png",  kViewCentre, 200, kHidden},
        {slot<&L::popupCloseButton>, "popupCloseButton", "close_btn.png",      {795, 624},  201, kHidden},
    };
    static constexpr SpriteRow<L> kDrill[] = {
        {slot<&L::drill>,            "drill",            "drill_tool.png",     {490, 225},  212, kHidden},
        {slot<&L::poolToolHand>,     "poolToolHand",     "Right_Hand.png",     {350, 230},  250, kHidden},
        {slot<&L::drillDot>,         "drillDot",         "Dot2.png",           kParked,     -1,  kShown, 255, 1.0f, kCentre, PointIn::Layer},
    };
    static constexpr SpriteRow<L> kCementTools[] = {
        {slot<&L::cementTool>,       "cementTool",       "cement_tool_00.png", {490, 225},  212, kHidden},
        {slot<&L::cementToolActive>, "cementToolActive", "cement_tool_01.png", {490, 225},  212, kHidden},
    };
    // clang-format on
    build(kPopupFront);
    for (int k = 1; k <= 11; ++k)
        brokenTiles[k] = addItem("brokenTiles", k, kBrokenTiles[k].picture, kBrokenTiles[k].point,
                                 kBrokenTileZ, kTransparent);
    build(kDrill);
    for (int g = 1; g <= 4; ++g)
        damagedPatches[g] = addItem("damagedPatches", g, kPatches[g].picture, kPatches[g].point,
                                    kPatchZ, kTransparent);
    for (int k = 1; k <= 11; ++k)
        cementPatches[k] = addItem("cementPatches", k, kCementPicture, kBrokenTiles[k].cementPoint,
                                   kCementZ, kTransparent);
    build(kCementTools);
    for (int p = 1; p <= 4; ++p)
        tilePieces[p] = addItem("tilePieces", p, kPieces[p].picture,
                                {kPieceStartX, kPieces[p].tray.y}, kPieceZ, kTransparent);
    for (int p = 1; p <= 4; ++p)
        pieceSlotDots[p] = addItem("pieceSlotDots", p, "Dot2.png", kPieces[p].slotDot, kDotZ);
    for (int p = 1; p <= 4; ++p)
        pieceDots[p] = addItem("pieceDots", p, "Dot2.png", kParked, kDotZ, kOpaque, PointIn::Layer);

    kit::pulse(*this, popupCloseButton, 0.9f, 0.5f);
    kit::bob(*this, poolToolHand, {210, 442}, {350, 230}, 0.5f);
}

TouchChecks<L> LevelScreen_1::poolChecks() {
    return {
        {&L::poolTapEnabled, &L::poolTapDot, &L::tapPoolWall},
        {&L::drillEnabled, &L::drill, &L::takeDrill},
        {&L::cementEnabled, &L::cementTool, &L::takeCementTool},
        {&L::piecesEnabled, nullptr, &L::takeTilePiece},
        {&L::poolCloseEnabled, &L::popupCloseButton, &L::tapPoolClose},
    };
}

ToolBranches<L> LevelScreen_1::poolTools() {
    ToolBranches<L> tools = {
        {kDrillTool, &L::moveDrill, &L::releaseDrill},
        {kCementTool, &L::moveCementTool, &L::releaseCementTool},
    };
    for (int p = 1; p <= 4; ++p)
        tools.push_back({pieceTool(p), &L::movePiece, &L::releasePiece});
    return tools;
}

// ---- opening ----

void LevelScreen_1::tapPoolWall() {
    clickedSound();
    poolHand->setVisible(false);
    OpenPoolPopup();
}

void LevelScreen_1::OpenPoolPopup() {
    lockColumn();
    setShown({popupBackground, poolWall, popupFrame}, true);
    for (engine::Sprite* tile : brokenTiles)
        tile->setOpacity(255);
    setShown({drill, poolToolHand}, true);
    for (engine::Sprite* patch : damagedPatches)
        patch->setOpacity(255);
    for (engine::Sprite* cement : cementPatches)
        cement->setOpacity(255);
    poolTapEnabled = false;
    drillEnabled = true;
}

// ---- drilling ----

void LevelScreen_1::takeDrill() {
    clickedSound();
    poolToolHand->setVisible(false);
    activeTool = kDrillTool;
}

// At most one tile a move: the first in their order, of those not drilled yet, that the bit
// meets. It sounds and bursts where it stands and fades out there, and is not tried again.
void LevelScreen_1::moveDrill() {
    kit::follow(*this, {drill, kDrillFromFinger, drillDot, kBitFromFinger});
    for (int k = 1; k <= 11; ++k) {
        if (tileDrilled[k] == 1 || !boxesMeet(drillDot, brokenTiles[k])) continue;
        BrokenTileParticle(k);
        tileDrilled[k] = 1;
        brokenTiles[k]->runAction(engine::act::fadeOut(kDrilledFadeSeconds));
        return;
    }
}

void LevelScreen_1::BrokenTileParticle(int tile) {
    playEffectIfSoundOn("Airsound.mp3");
    kit::burstAt(*this, "Tiles.plist", brokenTiles[tile]->position(), kBurstZ);
}

void LevelScreen_1::releaseDrill() {
    if (kit::allMarked(tileDrilled)) {
        drill->runAction(engine::act::moveTo(kToolLeaveSeconds, designPoint(kToolGone)));
        schedule(&L::ShowCementTool, 0.5f);
        drillEnabled = false;
    } else {
        kit::snapBack(*this, drill, kToolHome);
    }
    activeTool = kNoTool;
}

void LevelScreen_1::ShowCementTool(float) {
    setShown({poolToolHand, cementTool}, true);
    cementEnabled = true;
}

// ---- wiping the damage ----

void LevelScreen_1::takeCementTool() {
    clickedSound();
    poolToolHand->setVisible(false);
    activeTool = kCementTool;
}

// Every patch the tool overlaps is wiped in the same move (the kit's rubbing work: its stars come
// with the 84th move, and it is wiped away with the 85th); a wiped one stays at 0.
void LevelScreen_1::moveCementTool() {
    cementTool->setVisible(false);
    cementToolActive->setVisible(true);
    cementToolActive->setPosition(touchPoint);
    // The stars of each patch, when it is nearly wiped.
    static constexpr kit::Numbered<NumberedStep<L>, 4> kPatchStars = {{
        {"Cement1Paticle", &L::groupBurst, 1},
        {"Cement2Paticle", &L::groupBurst, 2},
        {"Cement3Paticle", &L::groupBurst, 3},
        {"Cement4Paticle", &L::groupBurst, 4},
    }};
    for (int g = 1; g <= 4; ++g) {
        engine::Sprite* patch = damagedPatches[g];
        if (!boxesMeet(patch, cementToolActive)) continue;
        switch (kit::wearAway(patch)) {
            case kit::Wear::Gone:
                patchCleared[g] = 1;
                break;
            case kit::Wear::NearlyGone:
                (this->*kPatchStars[g].run)(kPatchStars[g].number);
                break;
            case kit::Wear::Fading:
                break;
        }
        rubbing().start();
    }
}

void LevelScreen_1::releaseCementTool() {
    cementTool->setVisible(true);
    cementToolActive->setVisible(false);
    if (kit::allMarked(patchCleared)) {
        cementTool->runAction(engine::act::moveTo(kToolLeaveSeconds, designPoint(kToolGone)));
        schedule(&L::ShowTiles, 0.5f);
        cementEnabled = false;
    } else {
        kit::snapBack(*this, cementTool, kToolHome);
    }
    rubbing().stop();
    activeTool = kNoTool;
}

void LevelScreen_1::groupBurst(int group) {
    kit::bellBurst(*this, kStarsFile, kPieces[group].slotDot, kBurstZ);
}

// No hint hand shows the pieces.
void LevelScreen_1::ShowTiles(float) {
    for (int p = 1; p <= 4; ++p) {
        tilePieces[p]->setOpacity(255);
        tilePieces[p]->setPosition(designPoint(kPieceStartX, kPieces[p].tray.y));
        tilePieces[p]->runAction(engine::act::moveTo(0.5f, designPoint(kPieces[p].tray)));
    }
    piecesEnabled = true;
}

// ---- placing the new pieces ----

// Each piece under the touch is tried in turn: the last one hit is taken.
void LevelScreen_1::takeTilePiece() {
    for (int p = 1; p <= 4; ++p) {
        if (!touchOn(tilePieces[p])) continue;
        clickedSound();
        activeTool = pieceTool(p);
    }
}

// A placed piece fades out over the wall, which shows its new tiles once the cement of its group
// is hidden; its box still answers while the pieces do.
void LevelScreen_1::movePiece() {
    // The stars of each piece, a second after it is placed.
    static constexpr kit::Numbered<NumberedStep<L>, 4> kPieceStars = {{
        {"Tile1Particle", &L::placedPieceBurst, 1},
        {"Tile2Particle", &L::placedPieceBurst, 2},
        {"Tile3Particle", &L::placedPieceBurst, 3},
        {"Tile4Particle", &L::placedPieceBurst, 4},
    }};
    const int p = pieceInHand();
    kit::follow(*this, {tilePieces[p], kPieceFromFinger, pieceDots[p], kPieceFromFinger});
    if (!boxesMeet(pieceDots[p], pieceSlotDots[p])) return;
    kit::snapBack(*this, tilePieces[p], kPieces[p].fitted);
    tilePieces[p]->runAction(engine::act::fadeOut(kPlacedFadeSeconds));
    for (int k = 1; k <= 11; ++k)
        if (kBrokenTiles[k].group == p) cementPatches[k]->setVisible(false);
    schedule(kPieceStars[p], 1.0f);
    schedule(&L::TileCmplt, 1.0f);
    piecePlaced[p] = 1;
    activeTool = kNoTool;
}

void LevelScreen_1::releasePiece() {
    const int p = pieceInHand();
    kit::slideBack(*this, tilePieces[p], kPieces[p].tray, kPieces[p].returnSeconds);
    activeTool = kNoTool;
}

// The slot dot leaves with the stars: the piece can no longer be set again.
void LevelScreen_1::placedPieceBurst(int piece) {
    groupBurst(piece);
    pieceSlotDots[piece]->setPosition(kSlotDotGone);
}

// Runs after each placement; only the one after the fourth finds them all.
void LevelScreen_1::TileCmplt(float) {
    if (!kit::allMarked(piecePlaced)) return;
    piecesEnabled = false;
    popupCloseButton->setVisible(true);
    poolCloseEnabled = true;
}

// ---- closing ----

void LevelScreen_1::tapPoolClose() {
    clickedSound();
    poolHand->setVisible(false);
    ClosePoolPopup();
}

void LevelScreen_1::ClosePoolPopup() {
    unlockColumn();
    setShown({popupBackground, poolWall, popupCloseButton, popupFrame, brokenPoolPart}, false);
    for (engine::Sprite* tile : brokenTiles)
        tile->setOpacity(0);
    setShown({drill, poolToolHand}, false);
    for (engine::Sprite* patch : damagedPatches)
        patch->setOpacity(0);
    for (engine::Sprite* cement : cementPatches)
        cement->setOpacity(0);
    clearPoolFlags();
    clearChairFlags();
    speakerTapEnabled = true;
    speakerHand->setVisible(true);
}

void LevelScreen_1::clearPoolFlags() {
    for (bool L::*flag : {&L::poolCloseEnabled, &L::piecesEnabled, &L::cementEnabled,
                          &L::drillEnabled, &L::poolTapEnabled})
        this->*flag = false;
}

}  // namespace game
