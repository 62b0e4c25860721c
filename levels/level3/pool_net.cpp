// The third task: the pool net, worked by taps. Each tap on its icon sends the net over one leaf;
// it turns, tips the leaf out by the pool's edge with the bell and stars, and comes back, and
// only then does the icon answer again. After the fourth leaf a broom sweeps the leaves away
// and the trimmer is offered.
#include <string>

#include "levels/kit/bursts.h"
#include "levels/level3/garden_rows.h"

namespace game {
namespace level3 {
namespace {

constexpr float kNetRestingRotation = 50.0f;

// clang-format off
constexpr SpriteRow<L> kNetSprites[] = {
    {slot<&L::netThumb>, "netThumb", "net_thumb.png", {kOutOfPanelX, kUpperSlot.y}, kToolZ},
    // Anchored at its hoop's top right corner: that corner goes to the scoop point.
    {slot<&L::net>,      "net",      "net_empty.png", kUpperSlot,                   kToolZ, kHidden, 255, 1.0f, {1.0f, 1.0f}},
};

constexpr SpriteRow<L> kLeafSprites[] = {
    {slot<&L::leaves, 0>,     "leaves[1]",     "leaves_1.png", {308.0f, 242.0f},  kItemZ},
    {slot<&L::leaves, 1>,     "leaves[2]",     "leaves_2.png", {572.0f, 239.0f},  kItemZ},
    {slot<&L::leaves, 2>,     "leaves[3]",     "leaves_3.png", {734.0f, 327.0f},  kItemZ},
    {slot<&L::leaves, 3>,     "leaves[4]",     "leaves_4.png", {482.0f, 351.0f},  kItemZ},
    {slot<&L::sweepingBroom>, "sweepingBroom", "broom.png",    {1500.0f, 427.0f}, 15},
};
// clang-format on

// Where the net's corner goes for leaf k, in the order of the taps.
constexpr engine::Vec2 kScoopPoints[] = {
    {474.0f, 122.0f}, {737.0f, 115.0f}, {891.0f, 196.0f}, {649.0f, 220.0f}};
constexpr int kLeafCount = 4;

// By the pool's edge, where the scooped leaves gather and the broom sweeps them off.
constexpr engine::Vec2 kLeafHeap{950.0f, 340.0f};
constexpr engine::Vec2 kBroomIn{935.0f, 427.0f};
constexpr engine::Vec2 kBroomOut{1500.0f, 427.0f};
constexpr engine::Vec2 kLeavesOut{1500.0f, 340.0f};

constexpr int kLeafStarsZ = 200;

std::string keyOf(const char* callback, int k) {
    return callback + std::to_string(k);
}

}  // namespace
}  // namespace level3

// The level's own rows and places.
using namespace level3;

void LevelScreen_3::buildNetTool() {
    buildSprites(*this, kNetSprites);
    net->setRotation(kNetRestingRotation);
}

void LevelScreen_3::buildLeaves() {
    buildSprites(*this, kLeafSprites);
}

TouchChecks<LevelScreen_3> LevelScreen_3::netChecks() {
    return {{nullptr, &L::netThumb, &L::tapNet}};
}

// The net's four steps are tried in order; one at most is armed.
void LevelScreen_3::tapNet() {
    for (int k = 1; k <= kLeafCount; ++k) {
        if (!netStepEnabled[k - 1]) continue;
        clickedSound();
        netThumb->setVisible(false);
        net->setVisible(true);
        net->runAction(
            engine::act::spawn(engine::act::moveTo(0.2f, designPoint(kScoopPoints[k - 1])),
                               engine::act::rotateBy(0.0f, 320.0f)));
        scheduleOnce(keyOf("NetThumbEmptyRotate", k), 0.5f,
                     [this, k](float elapsed) { NetThumbEmptyRotate(k, elapsed); });
        netStepEnabled[k - 1] = false;
    }
}

void LevelScreen_3::NetThumbEmptyRotate(int k, float) {
    net->setPicture("net_trash.png");
    net->runAction(engine::act::rotateBy(0.2f, 130.0f));
    leaves[k - 1]->runAction(engine::act::moveTo(0.1f, designPoint(kLeafHeap)));
    LeaveParticle();
    scheduleOnce(keyOf("NetThumbEmptyMove", k), 0.4f,
                 [this, k](float elapsed) { NetThumbEmptyMove(k, elapsed); });
}

void LevelScreen_3::NetThumbEmptyMove(int k, float) {
    net->setRotation(kNetRestingRotation);
    net->setPicture("net_empty.png");
    net->runAction(engine::act::moveTo(0.1f, designPoint(kUpperSlot)));
    net->setVisible(false);
    netThumb->setVisible(true);
    if (k < kLeafCount) {
        netStepEnabled[k] = true;
        return;
    }
    netThumb->stopAllActions();
    sweepingBroom->runAction(engine::act::moveTo(0.3f, designPoint(kBroomIn)));
    scheduleOnce("PetBroomOut", 1.0f, [this](float elapsed) { PetBroomOut(elapsed); });
}

void LevelScreen_3::LeaveParticle() {
    kit::bellBurst(*this, kCleanStars, kLeafHeap, kLeafStarsZ, designScaleY);
}

void LevelScreen_3::PetBroomOut(float) {
    sweepingBroom->runAction(engine::act::moveTo(2.0f, designPoint(kBroomOut)));
    for (engine::Sprite* leaf : leaves)
        leaf->runAction(engine::act::moveTo(2.0f, designPoint(kLeavesOut)));
    scheduleOnce("TreeTrimmerTrue", 1.5f, [this](float elapsed) { TreeTrimmerTrue(elapsed); });
}

void LevelScreen_3::TreeTrimmerTrue(float) {
    offerTool(&LevelScreen_3::trimmerEnabled, trimmerThumb);
}

}  // namespace game
