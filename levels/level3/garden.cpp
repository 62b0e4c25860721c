// The garden behind every task, and what the tasks share: the hint hands that bob over what is
// still to do, and a task's items walked in their order.
#include <vector>

#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/level3/garden_rows.h"

namespace game {
namespace level3 {

// clang-format off
constexpr SpriteRow<L> kGardenSprites[] = {
    {slot<&L::background>, "background", "level_3_bg.png",       kViewCentre,               0},
    {slot<&L::toolPanel>,  "toolPanel",  "categories_panel.png", {71.72554f, 365.031525f}, 3},
};
// clang-format on

void addHand(L& level, const HandRow& row) {
    engine::Sprite*& hand = row.slot(level);
    hand = addSpriteOf(level, row.name, row.picture, row.start, kHandZ, kHidden, 255, 1.0f,
                       {0.5f, 0.5f}, PointIn::Design);
    kit::bob(level, hand, row.first, row.second, kHandBobSeconds);
}

namespace {
constexpr int kToolFramesTag = 1;
constexpr float kToolFrameSeconds = 0.1f;
}  // namespace

void playToolFrames(engine::Sprite* tool, const char* first, const char* second) {
    tool->stopActionsByTag(kToolFramesTag);
    tool->runAction(engine::act::animate({{first, second}, kToolFrameSeconds, 1}), kToolFramesTag);
}

bool ItemSet::allDone() const {
    for (size_t k = 0; k < count; ++k)
        if (done[k] != 1) return false;
    return true;
}

void ItemSet::showHandsOfUndone() const {
    for (size_t k = 0; k < count; ++k)
        hands[k]->setVisible(done[k] != 1);
}

void ItemSet::hideHands() const {
    for (size_t k = 0; k < count; ++k)
        hands[k]->setVisible(false);
}

int ItemSet::firstMet(const Screen& screen, const engine::Node* box) const {
    const std::vector<engine::Node*> nodes(items, items + count);
    return kit::firstMet(screen, box, nodes.data(), nodes.size());
}

}  // namespace level3

void LevelScreen_3::buildGarden() {
    buildSprites(*this, level3::kGardenSprites);
}

}  // namespace game
