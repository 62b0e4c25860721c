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
#include <memory>
#include <string>

#include "app/sprite_rows.h"
#include "app/touch_table.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "levels/frame/level_frame.h"

namespace game {

class LevelScreen_1 : public LevelFrame {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LevelScreen_1> create();
    bool init() override;
    const char* screenName() const override { return "LevelScreen_1"; }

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
    // The speaker's wires, in the order wireJoined keeps them.
    enum WireColour { kBlue, kGreen, kRed, kPurple };
    // The screwdriver's two jobs: activeTool kUnscrewTool and kScrewInTool.
    enum class ScrewdriverMode { Unscrewing, ScrewingIn };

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
    engine::Sprite* brokenTiles[11] = {};
    engine::Sprite* drill = nullptr;
    engine::Sprite* poolToolHand = nullptr;
    engine::Sprite* drillDot = nullptr;
    engine::Sprite* damagedPatches[4] = {};
    engine::Sprite* cementPatches[11] = {};
    engine::Sprite* cementTool = nullptr;
    engine::Sprite* cementToolActive = nullptr;
    engine::Sprite* tilePieces[4] = {};
    engine::Sprite* pieceSlotDots[4] = {};
    engine::Sprite* pieceDots[4] = {};

    // The speaker popup: the cover and its four screws, the cut wires under it, the screwdriver.
    engine::Sprite* speakerBack = nullptr;
    engine::Sprite* wiresBack = nullptr;
    engine::Sprite* wireBoard = nullptr;
    engine::Sprite* wholeWires[4] = {};   // by WireColour
    engine::Sprite* cutWires[4][2] = {};  // by WireColour, then end 1 and 2
    engine::Sprite* wireStubs[4] = {};
    engine::Sprite* speakerCover = nullptr;
    engine::Sprite* screws[4] = {};
    engine::Sprite* screwDots[4] = {};
    engine::Sprite* screwdriver = nullptr;
    engine::Sprite* screwdriverDot = nullptr;

    // The water, made only when the hose is touched.
    engine::Sprite* waterFilling = nullptr;
    engine::ParticleEmitter* shower = nullptr;
    engine::Sprite* filledWater = nullptr;

    // State, in the game's order. The flags ending in Enabled are the level's whole progress.
    // The per-item arrays keep item k (counted from 1, as their sprites are named) at k - 1.
    int32_t legCut = 0;
    int32_t legFitted = 0;
    int32_t nailPlaced = 0;
    int32_t strikeCount = 0;  // the strike expected next, 1 to 3; 0 when none
    int32_t tileDrilled[11] = {};
    int32_t patchCleared[4] = {};
    int32_t piecePlaced[4] = {};
    int32_t screwOut[4] = {};
    int32_t screwIn[4] = {};
    int32_t wireJoined[4] = {};  // by WireColour
    uint32_t scrubSoundId = 0;
    int32_t scrubSoundOn = 0;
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

    // The chair: called by the touch handlers ...
    void OpenChairPopup();
    void CloseChairPopup();
    void ParticalWodden();
    // ... and scheduled once on the screen (the elapsed time is ignored).
    void ShowChairOnPopup3(float elapsed);
    void ParticalChair3(float elapsed);
    void ShowSkrew(float elapsed);
    void ShowHammer(float elapsed);
    void HammerTouch(float elapsed);
    void SkrewFit1(float elapsed);
    void SkrewFit2(float elapsed);
    void SkrewFit3(float elapsed);
    void HammerToolMove(float elapsed);

    // What a touch that begins does on the chair, row by row of its checks.
    void tapBrokenChair();
    void takeSaw();
    void takeLeg();
    void takeNail();
    void takeHammer();
    void strikeHammer();
    void tapChairClose();
    // What the held chair tools do while the touch moves and when it ends.
    void moveSaw();
    void releaseSaw();
    void moveLeg();
    void releaseLeg();
    void moveNail();
    void releaseNail();

    // The pool wall: called by the touch handlers ...
    void OpenPoolPopup();
    void ClosePoolPopup();
    void BrokenTileParticle();
    void Cement1Paticle();
    void Cement2Paticle();
    void Cement3Paticle();
    void Cement4Paticle();
    // ... and scheduled.
    void ShowCementTool(float elapsed);
    void ShowTiles(float elapsed);
    void Tile1Particle(float elapsed);
    void Tile2Particle(float elapsed);
    void Tile3Particle(float elapsed);
    void Tile4Particle(float elapsed);
    void TileCmplt(float elapsed);

    void tapPoolWall();
    void takeDrill();
    void takeCementTool();
    void takeTilePiece();
    void tapPoolClose();
    void moveDrill();
    void releaseDrill();
    void moveCementTool();
    void releaseCementTool();
    // The piece in hand is activeTool - kFirstPieceTool + 1.
    void movePiece();
    void releasePiece();

    // The speaker: called by the touch handlers ...
    void OpenSpeakerPopup();
    void CloseSpeakerPopup();
    void loadparticals();
    // ... and scheduled.
    void SkrewMove(float elapsed);
    void RemoveBorder(float elapsed);
    void ParticalWireFix(float elapsed);
    void WireCmplt(float elapsed);
    void SpeakerClosed(float elapsed);
    void Skrew1Closed(float elapsed);
    void Skrew2Closed(float elapsed);
    void Skrew3Closed(float elapsed);
    void Skrew4Closed(float elapsed);
    void ShowSkrewDrivr(float elapsed);
    void SkrewChang(float elapsed);
    void ShowSpkrClosBtn(float elapsed);

    void tapBrokenSpeaker();
    void takeScrewdriverToUnscrew();
    // Joins the wire of that colour if the touch is on either of its cut ends.
    template <WireColour colour>
    void joinWire() {
        joinWireOf(colour);
    }
    void takeScrewdriverToScrewIn();
    void tapSpeakerClose();
    void moveUnscrewing();
    void releaseUnscrewing();
    void moveScrewingIn();
    void releaseScrewingIn();

    // The water, scheduled once the speaker popup has closed ...
    void WarningHide(float elapsed);
    void HoseToolShow(float elapsed);
    void ShowHoseHand(float elapsed);
    void HideWtrAnim(float elapsed);
    // ... and the touch on the hose that fills the pool.
    void tapHose();

  protected:
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;
    // A cancelled touch changes nothing: the tool stays in hand for the next touch.

  private:
    using Callback = void (LevelScreen_1::*)(float);
    // Runs `callback` once, `delay` seconds from now, keyed by its name: scheduling it again
    // while it waits restarts the delay.
    void schedule(const char* name, float delay, Callback callback);

    static const TouchChecks<LevelScreen_1>& touchChecks();
    static const ToolBranches<LevelScreen_1>& toolBranches();
    static TouchChecks<LevelScreen_1> chairChecks();
    static ToolBranches<LevelScreen_1> chairTools();
    static TouchChecks<LevelScreen_1> poolChecks();
    static ToolBranches<LevelScreen_1> poolTools();
    static TouchChecks<LevelScreen_1> speakerChecks();
    static ToolBranches<LevelScreen_1> speakerTools();
    static TouchChecks<LevelScreen_1> hoseChecks();

    // The poolside, in the stretches the popups are built between.
    enum class Poolside { ChairAndBackdrop, PoolWall, Speakers, Hose };
    void buildPoolside(Poolside stretch);
    void buildChairPopup();
    void buildPoolPopup();
    void buildSpeakerPopup();

    // The looped rubbing sound of the saw and the cement tool, one at a time.
    void startScrubSound();
    void stopScrubSound();

    // Drives the nail one stage deeper (1 to 3) with a hammer strike.
    void driveNail(int stage);
    void clearChairFlags();

    // The stars over a group of the wall (1 to 4): for a wiped patch and for a placed piece.
    void groupBurst(int group);
    void placedPieceBurst(int piece);
    void clearPoolFlags();

    void moveScrewdriver(ScrewdriverMode mode);
    void releaseScrewdriver(ScrewdriverMode mode);
    void screwBack(int screw);
    void joinWireOf(WireColour colour);

    static void setShown(std::initializer_list<engine::Node*> nodes, bool shown);
    // Whether every item of a per-item array is marked 1.
    template <size_t N>
    static bool allSet(const int32_t (&marks)[N]) {
        for (int32_t mark : marks)
            if (mark != 1) return false;
        return true;
    }
    // A sprite of an array, named with the game's number of the item ("brokenTiles[1]"): shown,
    // at the design scale, with the opacity given.
    engine::Sprite* addItem(const char* array, int number, const char* picture, engine::Vec2 point,
                            int z, int opacity = 255, PointIn pointIn = PointIn::Design);
};

}  // namespace game
