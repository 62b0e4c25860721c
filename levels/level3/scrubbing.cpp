// The fifth and sixth tasks, one mechanism: a tool rubbed over patches fades each a little on
// every move, with the looped scrubbing sound while it works, and a bell and stars just before a
// patch is gone. The sponge scrubs four algae patches off the pool's sides, one at a time; then
// the broom sweeps three dirt patches off the paving, all it touches at once.
#include "levels/kit/bursts.h"
#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/kit/wear.h"
#include "levels/level3/garden_rows.h"

namespace game {
namespace level3 {
namespace {

// Where the stars come out, patch by patch: patch k's at bursts[k - 1].
constexpr engine::Vec2 kAlgaeBursts[] = {
    {215.0f, 393.0f}, {636.0f, 413.0f}, {892.0f, 347.0f}, {406.0f, 160.0f}};
constexpr engine::Vec2 kDirtBursts[] = {{240.0f, 454.0f}, {332.0f, 528.0f}, {595.0f, 500.0f}};
constexpr int kPatchStarsZ = 250;

}  // namespace

enum class Scrubs { FirstMet, EveryMet };

struct ScrubRow {
    bool L::*enabled;
    engine::Sprite* L::*icon;
    int tool;
    engine::Sprite* L::*inHand;
    engine::Vec2 inHandOffset;
    engine::Sprite* L::*dot;  // null: the tool's own box scrubs
    engine::Vec2 dotOffset;
    ItemsOf patches;
    Scrubs scrubs;
    // The squeeze run on the tool on every scrubbing move, as the game names it, and its two
    // frames; null: none.
    const char* perMove;
    const char* firstFrame;
    const char* secondFrame;
    // The bell and stars over patch k when it is nearly gone, as the game names them
    // (`AlgaeParticle1` ...), and where each comes out.
    const char* burst;
    const engine::Vec2* bursts;
    // When every patch is gone: the tool offered next, and what follows (null: none).
    bool L::*nextEnabled;
    engine::Sprite* L::*nextIcon;
    void (L::*then)();
};

}  // namespace level3

// The level's own rows and places.
using namespace level3;

void LevelScreen_3::buildScrubTasks() {
    // clang-format off
    static constexpr SpriteRow<L> kSponge[] = {
        {slot<&L::spongeThumb>, "spongeThumb", "sponge_thumb.png", {kOutOfPanelX, kUpperSlot.y}, kToolZ},
        {slot<&L::sponge>,      "sponge",      "sponge_dirty.png", kUpperSlot,                   kToolZ, kHidden},
        {slot<&L::algae, 1>,    "algae[1]",    "algae_1.png",      {228.0f, 401.0f},             kItemZ},
        {slot<&L::algae, 2>,    "algae[2]",    "algae_2.png",      {640.0f, 413.0f},             kItemZ},
        {slot<&L::algae, 3>,    "algae[3]",    "algae_3.png",      {885.0f, 351.0f},             kItemZ},
        {slot<&L::algae, 4>,    "algae[4]",    "algae_4.png",      {408.0f, 150.0f},             kItemZ},
    };
    static constexpr HandRow kAlgaeHands[] = {
        {slot<&L::algaeHands, 1>, "algaeHands[1]", "Down_Hand.png", {220.0f, 480.0f}, {220.0f, 490.0f}, {220.0f, 480.0f}},
        {slot<&L::algaeHands, 2>, "algaeHands[2]", "Down_Hand.png", {640.0f, 486.0f}, {640.0f, 496.0f}, {640.0f, 486.0f}},
        {slot<&L::algaeHands, 3>, "algaeHands[3]", "Down_Hand.png", {876.0f, 426.0f}, {876.0f, 436.0f}, {876.0f, 426.0f}},
        {slot<&L::algaeHands, 4>, "algaeHands[4]", "Down_Hand.png", {400.0f, 220.0f}, {400.0f, 230.0f}, {400.0f, 220.0f}},
    };
    static constexpr SpriteRow<L> kBroom[] = {
        {slot<&L::broomThumb>,     "broomThumb",     "broom_thumb.png", {kOutOfPanelX, kLowerSlot.y}, kToolZ},
        {slot<&L::broom>,          "broom",          "broom.png",       kLowerSlot,                   kToolZ, kHidden},
        hitDot(slot<&L::broomDot>, "broomDot"),
        {slot<&L::dirtPatches, 1>, "dirtPatches[1]", "dirt_1.png",      {240.0f, 450.0f},             kItemZ},
        {slot<&L::dirtPatches, 2>, "dirtPatches[2]", "dirt_1.png",      {330.0f, 525.0f},             kItemZ},
        {slot<&L::dirtPatches, 3>, "dirtPatches[3]", "dirt_1.png",      {600.0f, 504.0f},             kItemZ},
    };
    static constexpr HandRow kDirtHands[] = {
        {slot<&L::dirtHands, 1>, "dirtHands[1]", "Down_Hand.png", {233.0f, 530.0f}, {233.0f, 543.0f}, {233.0f, 530.0f}},
        {slot<&L::dirtHands, 2>, "dirtHands[2]", "Down_Hand.png", {325.0f, 606.0f}, {325.0f, 616.0f}, {325.0f, 606.0f}},
        {slot<&L::dirtHands, 3>, "dirtHands[3]", "Down_Hand.png", {590.0f, 585.0f}, {590.0f, 595.0f}, {590.0f, 585.0f}},
    };
    // clang-format on
    build(kSponge);
    buildHands(*this, kAlgaeHands);
    build(kBroom);
    buildHands(*this, kDirtHands);
}

const ScrubRow& LevelScreen_3::scrubRow(ScrubTask task) {
    // clang-format off
    static const ScrubRow kRows[] = {
        {&L::spongeEnabled, &L::spongeThumb, kSpongeTool, &L::sponge, {0.0f, 0.0f}, nullptr, {},
         [](L& l) { return ItemSet(l.algae, l.algaeHands, l.algaeDone); }, Scrubs::FirstMet,
         "Sponge", "sponge_clean.png", "sponge_dirty.png",
         "AlgaeParticle", kAlgaeBursts,
         &L::broomEnabled, &L::broomThumb, nullptr},
        {&L::broomEnabled, &L::broomThumb, kBroomTool, &L::broom, {1.0f, 1.0f}, &L::broomDot, {-10.0f, -100.0f},
         [](L& l) { return ItemSet(l.dirtPatches, l.dirtHands, l.dirtDone); }, Scrubs::EveryMet,
         nullptr, nullptr, nullptr,
         "DirtParticle", kDirtBursts,
         nullptr, nullptr, &L::finishLevel},
    };
    // clang-format on
    return kRows[static_cast<int>(task)];
}

TouchChecks<L> LevelScreen_3::scrubChecks() {
    return {
        {&L::spongeEnabled, &L::spongeThumb, &L::takeScrubber<ScrubTask::Sponge>},
        {&L::broomEnabled, &L::broomThumb, &L::takeScrubber<ScrubTask::Broom>},
    };
}

ToolBranches<L> LevelScreen_3::scrubBranches() {
    return {
        {kSpongeTool, &L::moveScrubber<ScrubTask::Sponge>, &L::releaseScrubber<ScrubTask::Sponge>},
        {kBroomTool, &L::moveScrubber<ScrubTask::Broom>, &L::releaseScrubber<ScrubTask::Broom>},
    };
}

template <ScrubTask T>
void LevelScreen_3::takeScrubber() {
    const ScrubRow& row = scrubRow(T);
    clickedSound();
    row.patches(*this).showHandsOfUndone();
    activeTool = row.tool;
}

// A patch already rubbed away is still rubbed: the sponge, which takes only the first patch it
// meets, goes no further while it is on one.
template <ScrubTask T>
void LevelScreen_3::moveScrubber() {
    const ScrubRow& row = scrubRow(T);
    engine::Sprite* tool = this->*row.inHand;
    engine::Sprite* dot = row.dot ? this->*row.dot : nullptr;
    (this->*row.icon)->setVisible(false);
    tool->setVisible(true);
    kit::follow(*this, {tool, row.inHandOffset, dot, row.dotOffset});

    const ItemSet patches = row.patches(*this);
    const engine::Node* box = dot ? dot : tool;
    bool scrubbed = false;
    const auto scrub = [&](int k) {
        scrubbed = true;
        if (row.perMove) playToolFrames(tool, row.firstFrame, row.secondFrame);
        patches.hand(k)->setVisible(false);
        switch (kit::wearAway(patches.item(k))) {
            case kit::Wear::Gone:
                patches.done(k) = 1;
                break;
            case kit::Wear::NearlyGone:
                kit::bellBurst(*this, kCleanStars, row.bursts[k - 1], kPatchStarsZ);
                break;
            case kit::Wear::Fading:
                break;
        }
    };
    if (row.scrubs == Scrubs::FirstMet) {
        const int k = patches.firstMet(*this, box);
        if (k > 0) scrub(k);
    } else {
        for (int k = 1; k <= patches.count(); ++k)
            if (boxesMeet(box, patches.item(k))) scrub(k);
    }
    if (scrubbed) rubbing().start();
}

template <ScrubTask T>
void LevelScreen_3::releaseScrubber() {
    const ScrubRow& row = scrubRow(T);
    (this->*row.icon)->setVisible(true);
    (this->*row.inHand)->setVisible(false);
    const ItemSet patches = row.patches(*this);
    patches.hideHands();
    rubbing().stop();

    if (patches.allDone()) {
        this->*row.enabled = false;
        kit::stopPulse(*this, this->*row.icon);
        if (row.nextEnabled) offerTool(row.nextEnabled, row.nextIcon);
        if (row.then) (this->*row.then)();
    }
    activeTool = kNoTool;
}

}  // namespace game
