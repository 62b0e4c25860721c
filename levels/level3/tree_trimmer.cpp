// The fourth task: the trimmer cuts six overgrown twigs off the three trees, in any order; a
// cut twig falls below the bottom edge. A tree's hint hand shows while its second twig is on.
#include "app/sound_switch.h"
#include "levels/kit/drag.h"
#include "levels/level3/garden_rows.h"

namespace game {

// The level's own rows and places.
using namespace level3;

namespace {

// Twig k stands at kCutHomes[k - 1].
constexpr engine::Vec2 kCutHomes[] = {{281.0f, 606.0f}, {348.0f, 605.0f}, {455.0f, 621.0f},
                                      {507.0f, 617.0f}, {721.0f, 620.0f}, {777.0f, 605.0f}};

constexpr engine::Vec2 kTrimmerOffset{-60.0f, 30.0f};
constexpr engine::Vec2 kBladesOffset{-100.0f, 50.0f};
constexpr float kFallSeconds = 1.5f;
constexpr const char* kSnipSound = "towel touch.mp3";

// Tree t owns twigs 2t - 1 and 2t.
constexpr int treeOf(int twig) {
    return (twig + 1) / 2;
}
constexpr int secondTwigOf(int tree) {
    return 2 * tree;
}

// As far below the bottom edge as the twig stood above it.
constexpr engine::Vec2 fallPointOf(engine::Vec2 home) {
    return {home.x, -home.y};
}

}  // namespace

void LevelScreen_3::buildTrimmerTask() {
    // Each tree with its two twigs under it.
    // clang-format off
    static constexpr SpriteRow<L> kTrimmer[] = {
        {slot<&L::trimmerThumb>, "trimmerThumb", "treeTrimmer_thumb.png", {kOutOfPanelX, kLowerSlot.y}, kToolZ},
        {slot<&L::trimmer>,      "trimmer",      "treeTrimmer_open.png",  kLowerSlot,                   kToolZ, kHidden},
        hitDot(slot<&L::trimmerDot>, "trimmerDot"),
        {slot<&L::trees, 1>,     "trees[1]",     "tree1.png",             {309.0f, 647.0f},             kTreeZ},
        {slot<&L::treeCuts, 1>,  "treeCuts[1]",  "tree1_Cut_1.png",       kCutHomes[0],                 kItemZ},
        {slot<&L::treeCuts, 2>,  "treeCuts[2]",  "tree1_Cut_2.png",       kCutHomes[1],                 kItemZ},
        {slot<&L::trees, 2>,     "trees[2]",     "tree2.png",             {471.0f, 663.0f},             kTreeZ},
        {slot<&L::treeCuts, 3>,  "treeCuts[3]",  "tree2_Cut_1.png",       kCutHomes[2],                 kItemZ},
        {slot<&L::treeCuts, 4>,  "treeCuts[4]",  "tree2_Cut_2.png",       kCutHomes[3],                 kItemZ},
        {slot<&L::trees, 3>,     "trees[3]",     "tree3.png",             {764.0f, 647.0f},             kTreeZ},
        {slot<&L::treeCuts, 5>,  "treeCuts[5]",  "tree3_Cut_1.png",       kCutHomes[4],                 kItemZ},
        {slot<&L::treeCuts, 6>,  "treeCuts[6]",  "tree3_Cut_2.png",       kCutHomes[5],                 kItemZ},
    };
    static constexpr HandRow kTreeHands[] = {
        {slot<&L::treeHands, 1>, "treeHands[1]", "Right_Hand.png", {220.0f, 590.0f}, {210.0f, 590.0f}, {220.0f, 590.0f}},
        {slot<&L::treeHands, 2>, "treeHands[2]", "Left_Hand.png",  {568.0f, 594.0f}, {558.0f, 594.0f}, {568.0f, 594.0f}},
        {slot<&L::treeHands, 3>, "treeHands[3]", "Left_Hand.png",  {847.0f, 602.0f}, {837.0f, 602.0f}, {847.0f, 602.0f}},
    };
    // clang-format on
    build(kTrimmer);
    buildHands(*this, kTreeHands);
}

TouchChecks<L> LevelScreen_3::trimmerChecks() {
    return {{&L::trimmerEnabled, &L::trimmerThumb, &L::takeTrimmer}};
}

ToolBranches<L> LevelScreen_3::trimmerBranches() {
    return {{kTrimmerTool, &L::moveTrimmer, &L::releaseTrimmer}};
}

// A tree's hand follows its second twig alone: once that one is cut, the hand does not point at
// the first any more.
void LevelScreen_3::takeTrimmer() {
    clickedSound();
    for (int t = 1; t <= treeHands.kCount; ++t)
        treeHands[t]->setVisible(cutDone[secondTwigOf(t)] != 1);
    activeTool = kTrimmerTool;
}

// Only the first twig in the order that the blades meet is cut, even one already falling: it
// falls afresh from where it is.
void LevelScreen_3::moveTrimmer() {
    trimmerThumb->setVisible(false);
    trimmer->setVisible(true);
    kit::follow(*this, {trimmer, kTrimmerOffset, trimmerDot, kBladesOffset});

    const int k = kit::firstMet(*this, trimmerDot, treeCuts);
    if (k == 0) return;
    treeCuts[k]->runAction(
        engine::act::moveTo(kFallSeconds, designPoint(fallPointOf(kCutHomes[k - 1]))));
    TreeTrimmer();
    treeHands[treeOf(k)]->setVisible(false);
    cutDone[k] = 1;
}

void LevelScreen_3::releaseTrimmer() {
    trimmerThumb->setVisible(true);
    trimmer->setVisible(false);
    for (engine::Sprite* hand : treeHands)
        hand->setVisible(false);

    if (kit::allMarked(cutDone)) {
        laundryEnabled = garbageEnabled = trimmerEnabled = false;
        for (bool& step : netStepEnabled)
            step = false;
        schedule(&L::ToolHidePhase2, 1.0f);
    }
    activeTool = kNoTool;
}

void LevelScreen_3::TreeTrimmer() {
    playToolFrames(trimmer, "treeTrimmer_closed.png", "treeTrimmer_open.png");
    playEffectIfSoundOn(kSnipSound);
}

}  // namespace game
