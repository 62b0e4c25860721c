// The category panel's two pages of four buttons, switched by the up and down arrows. The arrow
// that leads nowhere is dimmed but still sounds and presses.
#include "levels/level5/level_screen_5.h"

namespace game {
namespace {

using L = LevelScreen_5;

constexpr float kSlotX = 65.73539f;
// The four slots, top to bottom.
constexpr float kSlotY[] = {545.693176f, 435.847565f, 330.268021f, 226.268021f};
// Where page 2's buttons wait once page 1 has come back.
constexpr float kAboveScreenY = 1500.0f;

constexpr engine::Sprite* L::*kPageOne[] = {&L::hairThumb, &L::topThumb, &L::bottomThumb,
                                            &L::dressThumb};
constexpr engine::Sprite* L::*kPageTwo[] = {&L::necklaceThumb, &L::earringThumb, &L::shoesThumb,
                                            &L::glassesThumb};

constexpr int kBright = 255;

}  // namespace

void LevelScreen_5::pageDown() {
    clickedSound();
    pageUpButton->setOpacity(kBright);
    runPressAnimation(pageDownButton);
    ++categoryPage;
    if (categoryPage != 2) {
        categoryPage = 2;
        return;
    }
    pageDownButton->setOpacity(kDimmedArrowOpacity);
    for (int slot = 0; slot < 4; ++slot) {
        (this->*kPageOne[slot])->setPosition(designPoint(kSlotX, -kSlotY[slot]));
        (this->*kPageTwo[slot])->setPosition(designPoint(kSlotX, kSlotY[slot]));
    }
}

void LevelScreen_5::pageUp() {
    clickedSound();
    pageDownButton->setOpacity(kBright);
    runPressAnimation(pageUpButton);
    --categoryPage;
    if (categoryPage != 1) {
        categoryPage = 1;
        return;
    }
    pageUpButton->setOpacity(kDimmedArrowOpacity);
    for (int slot = 0; slot < 4; ++slot) {
        (this->*kPageOne[slot])->setPosition(designPoint(kSlotX, kSlotY[slot]));
        (this->*kPageTwo[slot])->setPosition(designPoint(kSlotX, kAboveScreenY));
    }
}

}  // namespace game
