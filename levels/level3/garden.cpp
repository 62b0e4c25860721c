// What the tasks share: the hint hands that bob over what is still to do, and a task's items
// walked in their order.
#include <vector>

#include "levels/kit/drag.h"
#include "levels/kit/hints.h"
#include "levels/level3/garden_rows.h"

namespace game::level3 {

void addHand(L& level, const HandRow& row) {
    engine::Sprite*& hand = row.slot(level);
    hand = addSpriteOf(level, row.name, row.picture, row.start, kHandZ, kHidden, 255, 1.0f,
                       {0.5f, 0.5f}, PointIn::Design);
    kit::bob(level, hand, row.first, row.second, kHandBobSeconds);
}

namespace {
constexpr int kToolFramesTag = 1;
constexpr float kToolFrameSeconds = 0.1f;

// The done flags of a task, as a range of marks.
struct Marks {
    int* first;
    int* last;
    int* begin() const { return first; }
    int* end() const { return last; }
};
}  // namespace

void playToolFrames(engine::Sprite* tool, const char* first, const char* second) {
    tool->stopActionsByTag(kToolFramesTag);
    tool->runAction(engine::act::animate({{first, second}, kToolFrameSeconds, 1}), kToolFramesTag);
}

bool ItemSet::allDone() const {
    return kit::allMarked(Marks{done_, done_ + count_});
}

void ItemSet::showHandsOfUndone() const {
    for (int n = 1; n <= count_; ++n)
        hand(n)->setVisible(done(n) != 1);
}

void ItemSet::hideHands() const {
    for (int n = 1; n <= count_; ++n)
        hand(n)->setVisible(false);
}

int ItemSet::firstMet(const Screen& screen, const engine::Node* box) const {
    const std::vector<engine::Node*> nodes(items_, items_ + count_);
    return kit::firstMet(screen, box, nodes.data(), nodes.size()) + 1;
}

int ItemSet::firstUndoneMet(const Screen& screen, const engine::Node* box) const {
    for (int n = 1; n <= count_; ++n)
        if (done(n) != 1 && screen.boxesMeet(box, item(n))) return n;
    return 0;
}

}  // namespace game::level3
