// The speaker, the third task: in the speaker popup the screwdriver loosens the cover's four
// screws, the cover comes off over four cut wires, which are joined one at a time in the order
// red, purple, green, blue; the cover comes back and its screws are driven in, and the close
// button sets the water going.
#include "app/sound_switch.h"
#include "levels/kit/bursts.h"
#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/level1/level_screen_1.h"

namespace game {
namespace {

using engine::Vec2;

constexpr int kTransparent = 0;
constexpr Vec2 kCentre{0.5f, 0.5f};

// The screws 1 to 4, each built with its hole dot at its point; loosened, they drop below the
// screen at the left or the right, and they come back one after another.
struct Screw {
    Vec2 point;
    Vec2 dropTo;  // screen units
    float backDelay;
};
constexpr kit::Numbered<Screw, 4> kScrews = {{
    {{381.22f, 527.76f}, {200, -500}, 0.5f},
    {{646.78f, 525.77f}, {700, -500}, 1.0f},
    {{647.78f, 222.27f}, {700, -500}, 1.5f},
    {{380.22f, 223.26f}, {200, -500}, 2.0f},
}};
constexpr int kScrewZ = 355;
constexpr int kScrewDotZ = -1;
constexpr const char* kTightScrew = "screw_00.png";
constexpr const char* kLooseScrew = "screw_02.png";
constexpr float kScrewTurn = 100.0f;

constexpr Vec2 kScrewdriverHome{724.65f, 209.29f};
constexpr Vec2 kScrewdriverGone{724, -1000};
constexpr Vec2 kScrewdriverFromFinger{1, 1};
constexpr Vec2 kTipFromFinger{-55, -47};

constexpr Vec2 kCoverPoint{515.00f, 402.97f};
constexpr Vec2 kCoverGone{515.00f, -1000};

constexpr float kWireFadeSeconds = 1.0f;

}  // namespace

using L = LevelScreen_1;

// What each job of the screwdriver reaches, marks and brings.
struct LevelScreen_1::ScrewdriverWork {
    kit::Numbered<engine::Sprite*, 4> PoolRepairState::*reached;  // screw s where the tip meets it
    kit::Numbered<int32_t, 4> PoolRepairState::*marks;
    void (L::*then)(float);
    bool PoolRepairState::*enabled;
    void (L::*done)(float);
};

const L::ScrewdriverWork& LevelScreen_1::screwdriverWork(ScrewdriverMode mode) {
    static constexpr ScrewdriverWork kUnscrewing = {&L::screwDots, &L::screwOut, &L::SkrewMove,
                                                    &L::unscrewEnabled, &L::RemoveBorder};
    static constexpr ScrewdriverWork kScrewingIn = {&L::screws, &L::screwIn, &L::SkrewChang,
                                                    &L::screwInEnabled, &L::ShowSpkrClosBtn};
    return mode == ScrewdriverMode::Unscrewing ? kUnscrewing : kScrewingIn;
}

template <PoolRepairState::WireColour colour, size_t end>
engine::Sprite*& LevelScreen_1::cutEnd(LevelScreen_1& level) {
    return level.cutWires[colour][end];
}

void LevelScreen_1::buildSpeakerPopup() {
    // clang-format off
    static constexpr SpriteRow<L> kSpeakerInside[] = {
        {slot<&L::speakerBack>,         "speakerBack",        "speaker_back01.png",        {516, 378},         301, kHidden},
        {slot<&L::wiresBack>,           "wiresBack",          "wires_back.png",            {510, 390},         303, kHidden, 255, 0.5f},
        {slot<&L::wireBoard>,           "wireBoard",          "fix wire_bg.png",           {515, 390},         305, kShown,  kTransparent},
        {slot<&L::wholeWires, kPurple>, "wholeWires[purple]", "wire_purple_whole.png",     {510, 390},         310, kShown,  kTransparent},
        {slot<&L::wholeWires, kGreen>,  "wholeWires[green]",  "wire_green_whole.png",      {510, 420},         312, kShown,  kTransparent},
        {slot<&L::wholeWires, kRed>,    "wholeWires[red]",    "wire_red_whole.png",        {510, 390},         314, kShown,  kTransparent},
        {slot<&L::wholeWires, kBlue>,   "wholeWires[blue]",   "wire_blue_whole.png",       {510, 340},         316, kShown,  kTransparent},
        {cutEnd<kBlue, 0>,              "cutWires[blue1]",    "wire_blue_cutted_01.png",   {315.32f, 336.08f}, 320, kShown,  kTransparent},
        {cutEnd<kBlue, 1>,              "cutWires[blue2]",    "wire_blue_cutted_02.png",   {637.79f, 426.93f}, 320, kShown,  kTransparent},
        {cutEnd<kGreen, 0>,             "cutWires[green1]",   "wire_green_cutted_01.png",  {377.22f, 367.03f}, 320, kShown,  kTransparent},
        {cutEnd<kGreen, 1>,             "cutWires[green2]",   "wire_green_cutted_02.png",  {640.79f, 488.83f}, 320, kShown,  kTransparent},
        {cutEnd<kPurple, 0>,            "cutWires[purple1]",  "wire_purple_cutted_01.png", {329.30f, 386.00f}, 320, kShown,  kTransparent},
        {cutEnd<kPurple, 1>,            "cutWires[purple2]",  "wire_purple_cutted_02.png", {642.79f, 319.11f}, 320, kShown,  kTransparent},
        {cutEnd<kRed, 0>,               "cutWires[red1]",     "wire_red_cutted_01.png",    {377.22f, 447.90f}, 320, kShown,  kTransparent},
        {cutEnd<kRed, 1>,               "cutWires[red2]",     "wire_red_cutted_02.png",    {699.69f, 335.08f}, 320, kShown,  kTransparent},
        // The wire ends seen beside the closed cover.
        {slot<&L::wireStubs, 1>,        "wireStubs[1]",       "wire_blue_cutted_01.png",   {700.64f, 476.18f}, 340, kHidden},
        {slot<&L::wireStubs, 2>,        "wireStubs[2]",       "wire_green_cutted_02.png",  {367.24f, 281.17f}, 340, kHidden},
        {slot<&L::wireStubs, 3>,        "wireStubs[3]",       "wire_purple_cutted_02.png", {374.23f, 481.84f}, 340, kHidden},
        {slot<&L::wireStubs, 4>,        "wireStubs[4]",       "wire_red_cutted_01.png",    {652.77f, 527.86f}, 340, kHidden},
        {slot<&L::speakerCover>,        "speakerCover",       "speaker_closed.png",        {515.00f, 402.97f}, 350, kHidden},
    };
    static constexpr SpriteRow<L> kScrewdriver[] = {
        {slot<&L::screwdriver>,    "screwdriver",    "screwdriver_01.png", {724.65f, 209.29f}, 355, kHidden},
        {slot<&L::screwdriverDot>, "screwdriverDot", "Dot.png",            {10000, 10000},     -1,  kShown, 255, 0.4f, kCentre, PointIn::Layer},
    };
    // clang-format on
    build(kSpeakerInside);
    for (int s = 1; s <= 4; ++s) {
        screws[s] = addItem("screws", s, kTightScrew, kScrews[s].point, kScrewZ);
        screws[s]->setVisible(false);
        screwDots[s] = addItem("screwDots", s, "Dot.png", kScrews[s].point, kScrewDotZ);
        screwDots[s]->setVisible(false);
    }
    build(kScrewdriver);
    // Until it is first taken.
    kit::pulse(*this, screwdriver, 0.9f, 0.5f);
}

TouchChecks<L> LevelScreen_1::speakerChecks() {
    return {
        {&L::speakerTapEnabled, &L::brokenSpeaker, &L::tapBrokenSpeaker},
        {&L::unscrewEnabled, &L::screwdriver, &L::takeScrewdriverToUnscrew},
        {&L::redWireEnabled, nullptr, &L::joinWire<kRed>},
        {&L::purpleWireEnabled, nullptr, &L::joinWire<kPurple>},
        {&L::greenWireEnabled, nullptr, &L::joinWire<kGreen>},
        {&L::blueWireEnabled, nullptr, &L::joinWire<kBlue>},
        {&L::screwInEnabled, &L::screwdriver, &L::takeScrewdriverToScrewIn},
        {&L::speakerCloseEnabled, &L::popupCloseButton, &L::tapSpeakerClose},
    };
}

ToolBranches<L> LevelScreen_1::speakerTools() {
    return {
        {kUnscrewTool, &L::moveScrewdriver<ScrewdriverMode::Unscrewing>,
         &L::releaseScrewdriver<ScrewdriverMode::Unscrewing>},
        {kScrewInTool, &L::moveScrewdriver<ScrewdriverMode::ScrewingIn>,
         &L::releaseScrewdriver<ScrewdriverMode::ScrewingIn>},
    };
}

// ---- opening ----

void LevelScreen_1::tapBrokenSpeaker() {
    clickedSound();
    speakerHand->setVisible(false);
    OpenSpeakerPopup();
}

// The poolside's broken speaker shows mended as soon as its popup opens.
void LevelScreen_1::OpenSpeakerPopup() {
    lockColumn();
    setShown({popupBackground, popupFrame, speakerBack, wiresBack}, true);
    brokenSpeaker->setPicture("speaker_fixed.png");
    setShown({wireStubs[1], wireStubs[2], wireStubs[3], wireStubs[4], speakerCover}, true);
    for (engine::Sprite* screw : screws)
        screw->setVisible(true);
    screwdriver->setVisible(true);
    speakerTapEnabled = false;
    unscrewEnabled = true;
}

// ---- the screwdriver ----

// Its pulsing ends for good.
void LevelScreen_1::takeScrewdriverToUnscrew() {
    clickedSound();
    kit::stopPulse(*this, screwdriver);
    activeTool = kUnscrewTool;
}

void LevelScreen_1::takeScrewdriverToScrewIn() {
    clickedSound();
    activeTool = kScrewInTool;
}

// Every screw is tried on every move: while the tip stays on one it turns again, and the
// screwdriver's animation, its sound and the pending callback start over.
template <LevelScreen_1::ScrewdriverMode mode>
void LevelScreen_1::moveScrewdriver() {
    const ScrewdriverWork& w = screwdriverWork(mode);
    kit::follow(*this, {screwdriver, kScrewdriverFromFinger, screwdriverDot, kTipFromFinger});
    for (int s = 1; s <= 4; ++s) {
        if (!boxesMeet(screwdriverDot, (this->*w.reached)[s])) continue;
        screws[s]->runAction(engine::act::rotateTo(0.5f, kScrewTurn));
        (this->*w.marks)[s] = 1;
        loadparticals();
        schedule(w.then, 1.0f);
    }
}

template <LevelScreen_1::ScrewdriverMode mode>
void LevelScreen_1::releaseScrewdriver() {
    const ScrewdriverWork& w = screwdriverWork(mode);
    if (kit::allMarked(this->*w.marks)) {
        screwdriver->runAction(engine::act::moveTo(0.5f, designPoint(kScrewdriverGone)));
        schedule(w.done, 0.5f);
        this->*w.enabled = false;
    } else {
        kit::snapBack(*this, screwdriver, kScrewdriverHome);
    }
    activeTool = kNoTool;
}

void LevelScreen_1::loadparticals() {
    screwdriver->runAction(
        engine::act::animate({{"screwdriver_02.png", "screwdriver_01.png"}, 0.1f, 1}));
    playEffectIfSoundOn("towel touch.mp3");
}

// All the loosened screws drop at once.
void LevelScreen_1::SkrewMove(float) {
    for (int s = 1; s <= 4; ++s) {
        if (screwOut[s] != 1) continue;
        screws[s]->setPicture(kLooseScrew);
        screws[s]->runAction(engine::act::moveTo(1.0f, kScrews[s].dropTo));
    }
}

void LevelScreen_1::RemoveBorder(float) {
    speakerCover->runAction(engine::act::moveTo(0.5f, designPoint(kCoverGone)));
    // To scale 1 itself, not the design scale.
    wiresBack->runAction(engine::act::scaleTo(1.0f, 1.0f));
    for (engine::Sprite* stub : wireStubs)
        stub->runAction(engine::act::fadeOut(1.0f));
    for (auto& ends : cutWires)
        for (engine::Sprite* end : ends)
            end->runAction(engine::act::fadeIn(1.0f));
    redWireEnabled = true;
}

// ---- the wires ----

// Only the armed colour answers; a touch on an end of it that is also on an end of the next
// colour joins both, since the next check sees the flag this one set.
template <PoolRepairState::WireColour joined>
void LevelScreen_1::joinWire() {
    // The wires in the order they are joined, and the colour each one arms.
    struct Wire {
        WireColour colour;
        bool PoolRepairState::*armed;
        bool PoolRepairState::*next;  // null after the last
    };
    static constexpr Wire kOrder[] = {
        {kRed, &L::redWireEnabled, &L::purpleWireEnabled},
        {kPurple, &L::purpleWireEnabled, &L::greenWireEnabled},
        {kGreen, &L::greenWireEnabled, &L::blueWireEnabled},
        {kBlue, &L::blueWireEnabled, nullptr},
    };
    engine::Sprite* const* ends = cutWires[joined];
    if (!touchOn(ends[0]) && !touchOn(ends[1])) return;
    clickedSound();
    schedule(&L::ParticalWireFix, 1.0f);
    ends[0]->runAction(engine::act::fadeOut(kWireFadeSeconds));
    ends[1]->runAction(engine::act::fadeOut(kWireFadeSeconds));
    wholeWires[joined]->runAction(engine::act::fadeIn(kWireFadeSeconds));
    wireJoined[joined] = 1;
    schedule(&L::WireCmplt, 1.5f);
    for (const Wire& wire : kOrder) {
        if (wire.colour != joined) continue;
        this->*wire.armed = false;
        if (wire.next) this->*wire.next = true;
    }
}

void LevelScreen_1::ParticalWireFix(float) {
    kit::bellBurst(*this, "White Stars.plist", {512, 384}, 500, designScaleY);
}

void LevelScreen_1::WireCmplt(float) {
    if (!kit::allMarked(wireJoined)) return;
    for (engine::Sprite* wire : wholeWires)
        wire->runAction(engine::act::fadeOut(1.0f));
    wiresBack->runAction(
        engine::act::spawn(engine::act::scaleTo(0.5f, 1.0f), engine::act::fadeOut(1.0f)));
    wireBoard->runAction(engine::act::fadeIn(1.0f));
    schedule(&L::SpeakerClosed, 1.5f);
}

// ---- the cover back on ----

void LevelScreen_1::SpeakerClosed(float) {
    speakerCover->runAction(engine::act::moveTo(0.5f, designPoint(kCoverPoint)));
    // Each screw back in its turn.
    static constexpr kit::Numbered<NumberedStep<L>, 4> kScrewsBack = {{
        {"Skrew1Closed", &L::screwBack, 1},
        {"Skrew2Closed", &L::screwBack, 2},
        {"Skrew3Closed", &L::screwBack, 3},
        {"Skrew4Closed", &L::screwBack, 4},
    }};
    for (int s = 1; s <= 4; ++s)
        schedule(kScrewsBack[s], kScrews[s].backDelay);
    schedule(&L::ShowSkrewDrivr, 2.5f);
}

// It comes back loose and turned, as it left.
void LevelScreen_1::screwBack(int screw) {
    screws[screw]->runAction(engine::act::moveTo(0.5f, designPoint(kScrews[screw].point)));
}

void LevelScreen_1::ShowSkrewDrivr(float) {
    screwdriver->runAction(engine::act::moveTo(0.5f, designPoint(kScrewdriverHome)));
    screwInEnabled = true;
}

void LevelScreen_1::SkrewChang(float) {
    for (int s = 1; s <= 4; ++s) {
        if (screwIn[s] != 1) continue;
        screws[s]->setPicture(kTightScrew);
        screws[s]->setRotation(0.0f);
    }
}

void LevelScreen_1::ShowSpkrClosBtn(float) {
    speakerCloseEnabled = true;
    popupCloseButton->setVisible(true);
}

// ---- closing ----

void LevelScreen_1::tapSpeakerClose() {
    clickedSound();
    speakerHand->setVisible(false);
    CloseSpeakerPopup();
}

void LevelScreen_1::CloseSpeakerPopup() {
    unlockColumn();
    setShown({popupBackground, popupCloseButton, popupFrame, speakerBack, wiresBack, wireStubs[1],
              wireStubs[2], wireStubs[3], wireStubs[4], speakerCover, screws[1], screws[2],
              screws[3], screws[4], screwdriver, wireBoard},
             false);
    clearChairFlags();
    clearPoolFlags();
    speakerCloseEnabled = false;
    schedule(&L::WarningHide, 0.5f);
    schedule(&L::HoseToolShow, 1.0f);
    schedule(&L::ShowHoseHand, 1.5f);
}

}  // namespace game
