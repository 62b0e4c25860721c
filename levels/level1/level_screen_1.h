// Level 1, pool repair: a poolside with a broken lifeguard chair, a broken pool wall, a broken
// speaker and an empty pool. The chair, the wall and the speaker are repaired in that order, each
// in a popup of its own over the poolside; then a hose fills the pool and the completion popup
// ends the level.
//
// Every sprite is built with the screen and afterwards only shown, hidden, moved, faded or given
// another picture. Progress is the chain of flags ending in Enabled: a touch does something only
// where the flag guarding it is set, and each step clears its own flag and arms the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "app/sprite_rows.h"
#include "app/touch_table.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/numbered.h"
#include "levels/kit/table_level.h"

namespace game {

// What the pool repair keeps: its sprites, its step flags, its counters and marks, and the tool in
// hand.
struct PoolRepairState {
    // What the current touch drives (activeTool): a tile piece p is kFirstPieceTool + p - 1.
    enum Tool : int32_t {
        kNoTool = 0,
        kSawTool = 3,
        kLegTool = 4,
        kNailTool = 5,
        kDrillTool = 10,
        kCementTool = 11,
        kFirstPieceTool = 12,
        kUnscrewTool = 16,
        kScrewInTool = 21,
    };
    // The tool number of tile piece 1 to 4.
    static constexpr int32_t pieceTool(int piece) { return kFirstPieceTool + piece - 1; }
    // The speaker's wires, in the order wireJoined keeps them.
    enum WireColour { kBlue, kGreen, kRed, kPurple };

    // The poolside scene and the backdrop the three popups share.
    engine::Sprite* lifeguard = nullptr;
    engine::Sprite* brokenChair = nullptr;
    engine::Sprite* fixedChair = nullptr;
    engine::Sprite* chairHand = nullptr;
    engine::Sprite* popupBackground = nullptr;
    engine::Sprite* popupFrame = nullptr;
    engine::Sprite* brokenPoolPart = nullptr;
    engine::Sprite* poolHand = nullptr;
    engine::Sprite* poolTapDot = nullptr;
    engine::Sprite* brokenSpeaker = nullptr;
    engine::Sprite* workingSpeaker = nullptr;
    engine::Sprite* speakerHand = nullptr;
    engine::Sprite* warningSign = nullptr;
    engine::Sprite* hosePanel = nullptr;
    engine::Sprite* hoseHand = nullptr;

    // The chair popup. cutMarker's opacity counts the saw strokes; nails[1] is also where the
    // loose nail nails[0] is dropped.
    engine::Sprite* chairCloseButton = nullptr;
    engine::Sprite* popupChair = nullptr;
    engine::Sprite* brokenLeg = nullptr;
    engine::Sprite* newLeg = nullptr;
    engine::Sprite* fittedLeg = nullptr;
    engine::Sprite* saw = nullptr;
    engine::Sprite* chairToolHand = nullptr;
    engine::Sprite* cutMarker = nullptr;
    engine::ParticleEmitter* sawdust = nullptr;
    engine::Sprite* legSlotDot = nullptr;
    engine::Sprite* legDot = nullptr;
    engine::Sprite* nails[4] = {};
    engine::Sprite* hammer = nullptr;
    engine::Sprite* hammerHand = nullptr;

    // The pool popup: a close-up of the wall, its eleven broken tiles over four damaged patches
    // and the fresh cement under them, the drill, the cement tool and the four new pieces.
    // popupCloseButton closes the speaker popup too.
    engine::Sprite* poolWall = nullptr;
    engine::Sprite* popupCloseButton = nullptr;
    kit::Numbered<engine::Sprite*, 11> brokenTiles;
    engine::Sprite* drill = nullptr;
    engine::Sprite* poolToolHand = nullptr;
    engine::Sprite* drillDot = nullptr;
    kit::Numbered<engine::Sprite*, 4> damagedPatches;
    kit::Numbered<engine::Sprite*, 11> cementPatches;
    engine::Sprite* cementTool = nullptr;
    engine::Sprite* cementToolActive = nullptr;
    kit::Numbered<engine::Sprite*, 4> tilePieces;
    kit::Numbered<engine::Sprite*, 4> pieceSlotDots;
    kit::Numbered<engine::Sprite*, 4> pieceDots;

    // The speaker popup: the cover and its four screws, the cut wires under it, the screwdriver.
    engine::Sprite* speakerBack = nullptr;
    engine::Sprite* wiresBack = nullptr;
    engine::Sprite* wireBoard = nullptr;
    engine::Sprite* wholeWires[4] = {};   // by WireColour
    engine::Sprite* cutWires[4][2] = {};  // by WireColour, then end 1 and 2
    kit::Numbered<engine::Sprite*, 4> wireStubs;
    engine::Sprite* speakerCover = nullptr;
    kit::Numbered<engine::Sprite*, 4> screws;
    kit::Numbered<engine::Sprite*, 4> screwDots;
    engine::Sprite* screwdriver = nullptr;
    engine::Sprite* screwdriverDot = nullptr;

    // The water, made only when the hose is touched.
    engine::Sprite* waterFilling = nullptr;
    engine::ParticleEmitter* shower = nullptr;
    engine::Sprite* filledWater = nullptr;

    // State, in the game's order. The flags ending in Enabled are the level's whole progress.
    int32_t legCut = 0;
    int32_t legFitted = 0;
    int32_t nailPlaced = 0;
    int32_t strikeCount = 0;  // the strike expected next, 1 to 3; 0 when none
    kit::Numbered<int32_t, 11> tileDrilled;
    kit::Numbered<int32_t, 4> patchCleared;
    kit::Numbered<int32_t, 4> piecePlaced;
    kit::Numbered<int32_t, 4> screwOut;
    kit::Numbered<int32_t, 4> screwIn;
    int32_t wireJoined[4] = {};  // by WireColour
    int32_t activeTool = kNoTool;

    bool chairTapEnabled = false;
    bool sawEnabled = false;
    bool legEnabled = false;
    bool nailEnabled = false;
    bool hammerEnabled = false;
    bool strikesEnabled = false;
    bool chairCloseEnabled = false;
    bool poolTapEnabled = false;
    bool drillEnabled = false;
    bool cementEnabled = false;
    bool piecesEnabled = false;
    bool poolCloseEnabled = false;
    bool speakerTapEnabled = false;
    bool unscrewEnabled = false;
    bool redWireEnabled = false;
    bool purpleWireEnabled = false;
    bool greenWireEnabled = false;
    bool blueWireEnabled = false;
    bool screwInEnabled = false;
    bool speakerCloseEnabled = false;
    bool hoseEnabled = false;
};

class LevelScreen_1 final : public kit::TableLevel<LevelScreen_1, LevelFrame>,
                            private PoolRepairState {
  public:
    const char* screenName() const override { return "LevelScreen_1"; }
    // What the level holds, read-only: for tests and tools that look inside.
    const PoolRepairState& state() const { return *this; }

  private:
    friend class kit::TableLevel<LevelScreen_1, LevelFrame>;

    // The screwdriver's two jobs: activeTool kUnscrewTool and kScrewInTool.
    enum class ScrewdriverMode { Unscrewing, ScrewingIn };
    struct ScrewdriverWork;

    bool init() override;
    // Every touch: the four tasks' checks in the game's order, and their tools' branches.
    static const TouchTable<LevelScreen_1>& touchTable();
    // A cancelled touch stops the rubbing sound and the saw's dust, and keeps the tool in hand.
    void cancelTouch();

    // The poolside (poolside.cpp), in the stretches the popups are built between.
    enum class Poolside { ChairAndBackdrop, PoolWall, Speakers, Hose };
    void buildPoolside(Poolside stretch);

    // The chair (chair_repair.cpp): its popup, its checks 1 to 7 and its tools 3 to 5.
    void buildChairPopup();
    static TouchChecks<LevelScreen_1> chairChecks();
    static ToolBranches<LevelScreen_1> chairTools();
    // What a touch that begins does on the chair, row by row of its checks ...
    void tapBrokenChair();
    void takeSaw();
    void takeLeg();
    void takeNail();
    void takeHammer();
    void strikeHammer();
    void tapChairClose();
    // ... what the held chair tools do while the touch moves and when it ends ...
    void moveSaw();
    void releaseSaw();
    void moveLeg();
    void releaseLeg();
    void moveNail();
    void releaseNail();
    // ... the game's operations, called by those ...
    void OpenChairPopup();
    void CloseChairPopup();
    void ParticalWodden();
    // ... and its callbacks, scheduled once (the elapsed time is ignored). SkrewFit1 to SkrewFit3
    // are the rows of the strikes, each driving the nail one stage (1 to 3) deeper.
    void ShowChairOnPopup3(float elapsed);
    void ParticalChair3(float elapsed);
    void ShowSkrew(float elapsed);
    void ShowHammer(float elapsed);
    void HammerTouch(float elapsed);
    void driveNail(int stage);
    void HammerToolMove(float elapsed);
    void clearChairFlags();

    // The pool wall (tiles.cpp): its popup, its checks 8 to 12 and its tools 10 to 15.
    void buildPoolPopup();
    static TouchChecks<LevelScreen_1> poolChecks();
    static ToolBranches<LevelScreen_1> poolTools();
    void tapPoolWall();
    void takeDrill();
    void takeCementTool();
    void takeTilePiece();
    void tapPoolClose();
    void moveDrill();
    void releaseDrill();
    void moveCementTool();
    void releaseCementTool();
    void movePiece();
    void releasePiece();
    // The piece (1 to 4) the touch holds.
    int pieceInHand() const { return activeTool - kFirstPieceTool + 1; }
    void OpenPoolPopup();
    void ClosePoolPopup();
    // The sound and the burst of a tile (1 to 11) as it is drilled.
    void BrokenTileParticle(int tile);
    // Cement1Paticle to Cement4Paticle, and Tile1Particle to Tile4Particle, are rows: the stars
    // over a group of the wall (1 to 4), for a wiped patch and for a placed piece.
    void groupBurst(int group);
    void placedPieceBurst(int piece);
    void ShowCementTool(float elapsed);
    void ShowTiles(float elapsed);
    void TileCmplt(float elapsed);
    void clearPoolFlags();

    // The speaker (speaker.cpp): its popup, its checks 13 to 20 and its tools 16 and 21.
    void buildSpeakerPopup();
    static TouchChecks<LevelScreen_1> speakerChecks();
    static ToolBranches<LevelScreen_1> speakerTools();
    // The cut end of a wire as a sprite slot: colour, then end 0 or 1.
    template <WireColour colour, size_t end>
    static engine::Sprite*& cutEnd(LevelScreen_1& level);
    void tapBrokenSpeaker();
    void takeScrewdriverToUnscrew();
    // Joins the wire of that colour if the touch is on either of its cut ends.
    template <WireColour colour>
    void joinWire();
    void takeScrewdriverToScrewIn();
    void tapSpeakerClose();
    // What each job reaches, marks and brings.
    static const ScrewdriverWork& screwdriverWork(ScrewdriverMode mode);
    template <ScrewdriverMode mode>
    void moveScrewdriver();
    template <ScrewdriverMode mode>
    void releaseScrewdriver();
    void OpenSpeakerPopup();
    void CloseSpeakerPopup();
    void loadparticals();
    // Skrew1Closed to Skrew4Closed are rows, each bringing its screw (1 to 4) back.
    void screwBack(int screw);
    void SkrewMove(float elapsed);
    void RemoveBorder(float elapsed);
    void ParticalWireFix(float elapsed);
    void WireCmplt(float elapsed);
    void SpeakerClosed(float elapsed);
    void ShowSkrewDrivr(float elapsed);
    void SkrewChang(float elapsed);
    void ShowSpkrClosBtn(float elapsed);

    // The water (hose.cpp): check 21, and the callbacks from the speaker popup's close on.
    static TouchChecks<LevelScreen_1> hoseChecks();
    void tapHose();
    void WarningHide(float elapsed);
    void HoseToolShow(float elapsed);
    void ShowHoseHand(float elapsed);
    void HideWtrAnim(float elapsed);

    static void setShown(std::initializer_list<engine::Node*> nodes, bool shown);
    // A sprite of an array, named with the game's number of the item ("brokenTiles[1]"): shown,
    // at the design scale, with the opacity given.
    engine::Sprite* addItem(const char* array, int number, const char* picture, engine::Vec2 point,
                            int z, int opacity = 255, PointIn pointIn = PointIn::Design);
};

}  // namespace game
