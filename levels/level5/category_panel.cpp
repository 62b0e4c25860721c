// The category panel's two pages of four buttons, switched by the up and down arrows. The arrow
// that leads nowhere is dimmed but still sounds and presses.
#include "levels/kit/two_page_panel.h"
#include "levels/level5/level_screen_5.h"

namespace game {
namespace {

constexpr float kSlotX = 65.73539f;
// The four slots, top to bottom.
constexpr float kSlotY[] = {545.693176f, 435.847565f, 330.268021f, 226.268021f};

}  // namespace

using L = LevelScreen_5;

void LevelScreen_5::pageDown() {
    kit::turnPageDown(*this, categoryPanelPages());
}

void LevelScreen_5::pageUp() {
    kit::turnPageUp(*this, categoryPanelPages());
}

const kit::TwoPagePanel<L>& LevelScreen_5::categoryPanelPages() {
    // clang-format off
    static const kit::TwoPagePanel<L> panel = {&L::categoryPage, &L::pageUpButton, &L::pageDownButton, {
        {slot<&L::hairThumb>,     1, {kSlotX, kSlotY[0]}},
        {slot<&L::topThumb>,      1, {kSlotX, kSlotY[1]}},
        {slot<&L::bottomThumb>,   1, {kSlotX, kSlotY[2]}},
        {slot<&L::dressThumb>,    1, {kSlotX, kSlotY[3]}},
        {slot<&L::necklaceThumb>, 2, {kSlotX, kSlotY[0]}},
        {slot<&L::earringThumb>,  2, {kSlotX, kSlotY[1]}},
        {slot<&L::shoesThumb>,    2, {kSlotX, kSlotY[2]}},
        {slot<&L::glassesThumb>,  2, {kSlotX, kSlotY[3]}},
    }};
    // clang-format on
    return panel;
}

}  // namespace game
