// The lifeguard chair, the first task: in the chair popup the saw cuts the broken leg off, a new
// leg is dragged into its place, a nail is set and driven in with three hammer strikes; the close
// button puts the mended chair on the poolside and arms the pool wall.
#include "app/sound_switch.h"
#include "levels/kit/bursts.h"
#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/level1/level_screen_1.h"

namespace game {
namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
// The hammer turns about the end of its handle.
constexpr Vec2 kHandleEnd{0.5f, 0.0f};

constexpr Vec2 kSawdustPoint{428, 465};
constexpr int kSawdustZ = 150;

constexpr Vec2 kSawHome{675, 400};
constexpr Vec2 kLegHome{725, 402};
constexpr Vec2 kLegFitted{459, 386};
constexpr Vec2 kNailHome{720, 378};
constexpr Vec2 kNailSet{422, 496};
constexpr Vec2 kHammerAtNail{525, 465};
// Where the finished tools go, below the screen.
constexpr Vec2 kBrokenLegGone{460, -500};
constexpr Vec2 kHammerGone{525, -1000};

constexpr float kToolReturnSeconds = 0.3f;
constexpr float kToolLeaveSeconds = 0.5f;

// The saw's strokes are counted in cutMarker's opacity, 3 a stroke: the bell comes with the 82nd
// overlapping move, 255 is reached with the 85th and the 86th completes the cut.
constexpr int kStroke = 3;
constexpr int kBellStrokeOpacity = 246;
constexpr int kCutOpacity = 255;

// A strike swings the head 50 degrees about the end of the handle and back.
constexpr float kSwingSeconds = 0.2f;
constexpr float kSwingAngle = 310.0f;
constexpr float kRestAngle = 360.0f;

// The bell burst of the chair popup, over the cut.
constexpr const char* kStarsFile = "Clean Stars.plist";
constexpr Vec2 kStarsPoint{430, 443};
constexpr int kStarsZ = 200;

constexpr const char* kHammerSound = "Hapodo.mp3";

}  // namespace

using L = LevelScreen_1;

// In building order; the kept sawdust emitter comes between the two tables.
void LevelScreen_1::buildChairPopup() {
    // clang-format off
    static constexpr SpriteRow<L> kChairPopup[] = {
        {slot<&L::chairCloseButton>, "chairCloseButton", "close_btn.png",      {795, 624}, 106, kHidden},
        {slot<&L::popupChair>,       "popupChair",       "lifeguardChair.png", {459, 386}, 110, kHidden},
        {slot<&L::brokenLeg>,        "brokenLeg",        "leg_broken.png",     {459, 386}, 112, kHidden},
        {slot<&L::newLeg>,           "newLeg",           "leg_fixed.png",      {725, 402}, 112, kHidden},
        {slot<&L::fittedLeg>,        "fittedLeg",        "leg_fixed1.png",     {459, 386}, 115, kHidden},
        {slot<&L::saw>,              "saw",              "woodSaw_tool.png",   {675, 400}, 115, kHidden},
        {slot<&L::chairToolHand>,    "chairToolHand",    "Right_Hand.png",     {336, 447}, 120, kHidden},
        // Behind the background, never seen: its opacity counts the saw strokes.
        {slot<&L::cutMarker>,        "cutMarker",        "dott_sprite.png",    {428, 447}, -1,  kShown,  0},
    };
    static constexpr SpriteRow<L> kChairPopupAfterDust[] = {
        {slot<&L::legSlotDot>,       "legSlotDot",       "Dot.png",            {428, 333},     -1},
        {slot<&L::legDot>,           "legDot",           "Dot.png",            {10000, 10000}, -1,  kShown,  255, 1.0f, kCentre, PointIn::Layer},
        {slot<&L::nails, 0>,         "nails[0]",         "nail_01.png",        {720, 378},     115, kHidden},
        {slot<&L::nails, 1>,         "nails[1]",         "nail_02.png",        {422, 496},     115, kHidden},
        {slot<&L::nails, 2>,         "nails[2]",         "nail_03.png",        {422, 496},     115, kHidden},
        {slot<&L::nails, 3>,         "nails[3]",         "nail_04.png",        {422, 496},     115, kHidden},
        {slot<&L::hammer>,           "hammer",           "hammer_tool.png",    {700, 300},     117, kHidden, 255, 1.0f, kHandleEnd},
        {slot<&L::hammerHand>,       "hammerHand",       "Down_Hand.png",      {546, 616},     120, kHidden},
    };
    // clang-format on
    build(kChairPopup);
    sawdust =
        kit::keptEmitter(*this, "sawdust", "Woden.plist", kSawdustPoint, kSawdustZ, designScaleX);
    sawdust->setVisible(false);
    build(kChairPopupAfterDust);

    kit::pulse(*this, chairCloseButton, 0.9f, 0.5f);
    // The hand starts off to the left of the cut and comes back to 20 units short of where it
    // started.
    kit::bob(*this, chairToolHand, {629, 407}, {356, 447}, 0.5f);
    kit::bob(*this, hammerHand, {546, 606}, {546, 616}, 0.3f);
}

TouchChecks<L> LevelScreen_1::chairChecks() {
    return {
        {&L::chairTapEnabled, &L::brokenChair, &L::tapBrokenChair},
        {&L::sawEnabled, &L::saw, &L::takeSaw},
        {&L::legEnabled, &L::newLeg, &L::takeLeg},
        {&L::nailEnabled, nullptr, &L::takeNail},
        {&L::hammerEnabled, &L::hammer, &L::takeHammer},
        {&L::strikesEnabled, &L::hammer, &L::strikeHammer},
        {&L::chairCloseEnabled, &L::chairCloseButton, &L::tapChairClose},
    };
}

ToolBranches<L> LevelScreen_1::chairTools() {
    return {
        {kSawTool, &L::moveSaw, &L::releaseSaw},
        {kLegTool, &L::moveLeg, &L::releaseLeg},
        {kNailTool, &L::moveNail, &L::releaseNail},
    };
}

// ---- opening ----

void LevelScreen_1::tapBrokenChair() {
    clickedSound();
    chairHand->setVisible(false);
    OpenChairPopup();
}

void LevelScreen_1::OpenChairPopup() {
    lockColumn();
    setShown({popupBackground, popupFrame, popupChair, brokenLeg, saw, chairToolHand}, true);
    chairTapEnabled = false;
    sawEnabled = true;
}

// ---- sawing ----

void LevelScreen_1::takeSaw() {
    clickedSound();
    chairToolHand->setVisible(false);
    activeTool = kSawTool;
}

void LevelScreen_1::moveSaw() {
    saw->setPicture("woodSaw_tool1.png");
    // The saw's offset takes the width over 768 and the height over 1024, about (-93.3, +7.5)
    // design units whatever the screen; the blade meets the cut from there. The visible size is
    // the one the level was laid out for, which a window resized since does not change.
    const engine::Size visible{designScaleX * kDesignWidth, designScaleY * kDesignHeight};
    saw->setPosition(touchPoint +
                     Vec2{-70.0f * visible.width / 768.0f, 10.0f * visible.height / 1024.0f});
    if (!boxesMeet(cutMarker, saw)) {
        sawdust->setVisible(false);
        return;
    }
    sawdust->setVisible(true);
    if (cutMarker->opacity() == kCutOpacity) {
        // Every overlapping move after the cut completes it again and restarts the delay.
        cutMarker->setOpacity(kCutOpacity);
        sawdust->setVisible(false);
        schedule(&L::ShowChairOnPopup3, 1.0f);
        legCut = 1;
        sawEnabled = false;
        chairTapEnabled = false;
    } else {
        cutMarker->setOpacity(cutMarker->opacity() + kStroke);
        if (cutMarker->opacity() == kBellStrokeOpacity) ParticalWodden();
    }
    rubbing().start();
}

// Lifting the saw keeps the strokes counted so far.
void LevelScreen_1::releaseSaw() {
    sawdust->setVisible(false);
    saw->setPicture("woodSaw_tool.png");
    kit::slideBack(*this, saw, kSawHome, kToolReturnSeconds);
    activeTool = kNoTool;
    chairToolHand->setVisible(legCut != 1);
    rubbing().stop();
}

void LevelScreen_1::ParticalWodden() {
    kit::bellBurst(*this, kStarsFile, kStarsPoint, kStarsZ, designScaleY);
}

void LevelScreen_1::ShowChairOnPopup3(float) {
    setShown({chairToolHand, newLeg}, true);
    brokenLeg->runAction(engine::act::moveTo(kToolLeaveSeconds, designPoint(kBrokenLegGone)));
    saw->runAction(engine::act::moveTo(kToolLeaveSeconds, designPoint(kBrokenLegGone)));
    legEnabled = true;
}

// ---- fitting the leg ----

void LevelScreen_1::takeLeg() {
    clickedSound();
    chairToolHand->setVisible(false);
    activeTool = kLegTool;
}

void LevelScreen_1::moveLeg() {
    kit::follow(*this, {newLeg, {20, 10}, legDot, {-10, -40}});
    if (!boxesMeet(legSlotDot, legDot)) return;
    kit::snapBack(*this, newLeg, kLegFitted);
    fittedLeg->setVisible(true);
    schedule(&L::ParticalChair3, 0.5f);
    legFitted = 1;
    activeTool = kNoTool;
    legEnabled = false;
    sawEnabled = false;
    chairTapEnabled = false;
}

void LevelScreen_1::releaseLeg() {
    if (legFitted == 1) {
        chairToolHand->setVisible(false);
    } else {
        chairToolHand->setVisible(true);
        kit::snapBack(*this, newLeg, kLegHome);
    }
    activeTool = kNoTool;
}

void LevelScreen_1::ParticalChair3(float) {
    kit::bellBurst(*this, kStarsFile, kStarsPoint, kStarsZ, designScaleY);
    schedule(&L::ShowSkrew, 0.5f);
}

void LevelScreen_1::ShowSkrew(float) {
    setShown({nails[0], chairToolHand}, true);
    nailEnabled = true;
}

// ---- setting the nail ----

void LevelScreen_1::takeNail() {
    if (!touchOn(nails[0])) return;
    clickedSound();
    chairToolHand->setVisible(false);
    activeTool = kNailTool;
}

void LevelScreen_1::moveNail() {
    nails[0]->setPosition(touchPoint);
    if (!boxesMeet(nails[0], nails[1])) return;
    kit::snapBack(*this, nails[0], kNailSet);
    schedule(&L::ShowHammer, 0.5f);
    nailPlaced = 1;
    activeTool = kNoTool;
    nailEnabled = false;
    legEnabled = false;
    sawEnabled = false;
    chairTapEnabled = false;
}

void LevelScreen_1::releaseNail() {
    if (nailPlaced == 1) {
        chairToolHand->setVisible(false);
    } else {
        chairToolHand->setVisible(true);
        kit::snapBack(*this, nails[0], kNailHome);
    }
    activeTool = kNoTool;
}

void LevelScreen_1::ShowHammer(float) {
    setShown({chairToolHand, hammer}, true);
    hammerEnabled = true;
}

// ---- hammering ----

// The hammer answers strikes only once HammerTouch has run, a second after it reaches the nail.
void LevelScreen_1::takeHammer() {
    clickedSound();
    chairToolHand->setVisible(false);
    hammer->runAction(engine::act::moveTo(kToolReturnSeconds, designPoint(kHammerAtNail)));
    schedule(&L::HammerTouch, 1.0f);
    hammerEnabled = false;
}

void LevelScreen_1::HammerTouch(float) {
    hammerHand->setVisible(true);
    strikesEnabled = true;
    strikeCount = 1;
}

// No tap sound: the strike's knock comes with its callback. Taps within the swing only restart
// the pending callback, so they count as one strike.
void LevelScreen_1::strikeHammer() {
    if (strikeCount < 1 || strikeCount > 3) return;
    hammerHand->setVisible(false);
    hammer->runAction(engine::act::sequence(engine::act::rotateTo(kSwingSeconds, kSwingAngle),
                                            engine::act::rotateTo(kSwingSeconds, kRestAngle)));
    // The strike the hammer expects next, by strikeCount.
    static constexpr kit::Numbered<NumberedStep<L>, 3> kStrikes = {{
        {"SkrewFit1", &L::driveNail, 1},
        {"SkrewFit2", &L::driveNail, 2},
        {"SkrewFit3", &L::driveNail, 3},
    }};
    schedule(kStrikes[strikeCount], kSwingSeconds);
}

void LevelScreen_1::driveNail(int stage) {
    playEffectIfSoundOn(kHammerSound);
    nails[stage - 1]->setVisible(false);
    nails[stage]->setVisible(true);
    if (stage < 3) {
        ++strikeCount;
        return;
    }
    strikeCount = 0;
    strikesEnabled = false;
    schedule(&L::HammerToolMove, 0.5f);
}

void LevelScreen_1::HammerToolMove(float) {
    hammer->runAction(engine::act::moveTo(kToolLeaveSeconds, designPoint(kHammerGone)));
    kit::bellBurst(*this, kStarsFile, kStarsPoint, kStarsZ, designScaleY);
    chairCloseButton->setVisible(true);
    chairCloseEnabled = true;
}

// ---- closing ----

void LevelScreen_1::tapChairClose() {
    clickedSound();
    CloseChairPopup();
}

void LevelScreen_1::CloseChairPopup() {
    unlockColumn();
    setShown({popupBackground, popupFrame, chairCloseButton, popupChair, brokenLeg, newLeg,
              fittedLeg, nails[3], saw, chairToolHand},
             false);
    clearChairFlags();
    brokenChair->setVisible(false);
    fixedChair->setVisible(true);
    poolHand->setVisible(true);
    poolTapEnabled = true;
}

void LevelScreen_1::clearChairFlags() {
    for (bool L::*flag : {&L::chairCloseEnabled, &L::strikesEnabled, &L::hammerEnabled,
                          &L::nailEnabled, &L::legEnabled, &L::sawEnabled, &L::chairTapEnabled})
        this->*flag = false;
}

}  // namespace game
