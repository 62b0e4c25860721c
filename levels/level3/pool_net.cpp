// The third task: the pool net, worked by taps. Each tap on its icon sends the net over one leaf;
// it turns, tips the leaf out by the pool's edge with the bell and stars, and comes back, and
// only then does the icon answer again. After the fourth leaf a broom sweeps the leaves away
// and the trimmer is offered.
#include "levels/kit/bursts.h"
#include "levels/kit/hints.h"
#include "levels/level3/garden_rows.h"

namespace game {

// The level's own rows and places.
using namespace level3;

namespace {

constexpr float kNetRestingRotation = 50.0f;

// Where the net's corner goes for leaf k: kScoopPoints[k - 1].
constexpr engine::Vec2 kScoopPoints[] = {
    {474.0f, 122.0f}, {737.0f, 115.0f}, {891.0f, 196.0f}, {649.0f, 220.0f}};
constexpr int kLeafCount = 4;

// By the pool's edge, where the scooped leaves gather and the broom sweeps them off.
constexpr engine::Vec2 kLeafHeap{950.0f, 340.0f};
constexpr engine::Vec2 kBroomIn{935.0f, 427.0f};
constexpr engine::Vec2 kBroomOut{1500.0f, 427.0f};
constexpr engine::Vec2 kLeavesOut{1500.0f, 340.0f};

constexpr int kLeafStarsZ = 200;

}  // namespace

void LevelScreen_3::buildNetTool() {
    // clang-format off
    static constexpr SpriteRow<L> kNet[] = {
        {slot<&L::netThumb>, "netThumb", "net_thumb.png", {kOutOfPanelX, kUpperSlot.y}, kToolZ},
        // Anchored at its hoop's top right corner: that corner goes to the scoop point.
        {slot<&L::net>,      "net",      "net_empty.png", kUpperSlot,                   kToolZ, kHidden, 255, 1.0f, {1.0f, 1.0f}},
    };
    // clang-format on
    build(kNet);
    net->setRotation(kNetRestingRotation);
}

void LevelScreen_3::buildLeaves() {
    // clang-format off
    static constexpr SpriteRow<L> kLeaves[] = {
        {slot<&L::leaves, 1>,     "leaves[1]",     "leaves_1.png", {308.0f, 242.0f},  kItemZ},
        {slot<&L::leaves, 2>,     "leaves[2]",     "leaves_2.png", {572.0f, 239.0f},  kItemZ},
        {slot<&L::leaves, 3>,     "leaves[3]",     "leaves_3.png", {734.0f, 327.0f},  kItemZ},
        {slot<&L::leaves, 4>,     "leaves[4]",     "leaves_4.png", {482.0f, 351.0f},  kItemZ},
        {slot<&L::sweepingBroom>, "sweepingBroom", "broom.png",    {1500.0f, 427.0f}, 15},
    };
    // clang-format on
    build(kLeaves);
}

TouchChecks<L> LevelScreen_3::netChecks() {
    return {{nullptr, &L::netThumb, &L::tapNet}};
}

// The net's four steps are tried in order; one at most is armed.
void LevelScreen_3::tapNet() {
    static constexpr NumberedStep<L> kEmptyRotate[] = {
        {"NetThumbEmptyRotate1", &L::NetThumbEmptyRotate, 1},
        {"NetThumbEmptyRotate2", &L::NetThumbEmptyRotate, 2},
        {"NetThumbEmptyRotate3", &L::NetThumbEmptyRotate, 3},
        {"NetThumbEmptyRotate4", &L::NetThumbEmptyRotate, 4},
    };
    for (const NumberedStep<L>& rotate : kEmptyRotate) {
        const int k = rotate.number;
        if (!netStepEnabled[k]) continue;
        clickedSound();
        netThumb->setVisible(false);
        net->setVisible(true);
        net->runAction(
            engine::act::spawn(engine::act::moveTo(0.2f, designPoint(kScoopPoints[k - 1])),
                               engine::act::rotateBy(0.0f, 320.0f)));
        schedule(rotate, 0.5f);
        netStepEnabled[k] = false;
    }
}

void LevelScreen_3::NetThumbEmptyRotate(int k) {
    static constexpr NumberedStep<L> kEmptyMove[] = {
        {"NetThumbEmptyMove1", &L::NetThumbEmptyMove, 1},
        {"NetThumbEmptyMove2", &L::NetThumbEmptyMove, 2},
        {"NetThumbEmptyMove3", &L::NetThumbEmptyMove, 3},
        {"NetThumbEmptyMove4", &L::NetThumbEmptyMove, 4},
    };
    net->setPicture("net_trash.png");
    net->runAction(engine::act::rotateBy(0.2f, 130.0f));
    leaves[k]->runAction(engine::act::moveTo(0.1f, designPoint(kLeafHeap)));
    LeaveParticle();
    schedule(kEmptyMove[k - 1], 0.4f);
}

void LevelScreen_3::NetThumbEmptyMove(int k) {
    net->setRotation(kNetRestingRotation);
    net->setPicture("net_empty.png");
    net->runAction(engine::act::moveTo(0.1f, designPoint(kUpperSlot)));
    net->setVisible(false);
    netThumb->setVisible(true);
    if (k < kLeafCount) {
        netStepEnabled[k + 1] = true;
        return;
    }
    kit::stopPulse(*this, netThumb);
    sweepingBroom->runAction(engine::act::moveTo(0.3f, designPoint(kBroomIn)));
    schedule(&L::PetBroomOut, 1.0f);
}

void LevelScreen_3::LeaveParticle() {
    kit::bellBurst(*this, kCleanStars, kLeafHeap, kLeafStarsZ, designScaleY);
}

void LevelScreen_3::PetBroomOut(float) {
    sweepingBroom->runAction(engine::act::moveTo(2.0f, designPoint(kBroomOut)));
    for (engine::Sprite* leaf : leaves)
        leaf->runAction(engine::act::moveTo(2.0f, designPoint(kLeavesOut)));
    schedule(&L::TreeTrimmerTrue, 1.5f);
}

void LevelScreen_3::TreeTrimmerTrue(float) {
    offerTool(&L::trimmerEnabled, &L::trimmerThumb);
}

}  // namespace game
