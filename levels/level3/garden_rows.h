// What level 3's task files share: the z-orders and places of the garden, the rows of hint hands
// and hit dots, and a task's items with their hands and done flags.
#pragma once

#include <cstddef>

#include "app/sprite_rows.h"
#include "levels/kit/numbered.h"
#include "levels/level3/level_screen_3.h"

namespace game::level3 {

using L = LevelScreen_3;

// What activeTool says the touch holds (3 to 6 are not used; the net is worked by taps).
enum Tool {
    kNoTool = 0,
    kLaundryTool = 1,
    kGarbageTool = 2,
    kTrimmerTool = 7,
    kSpongeTool = 8,
    kBroomTool = 9
};

constexpr int kItemZ = 5;
constexpr int kTreeZ = 6;
constexpr int kHandZ = 10;
constexpr int kToolZ = 20;
// Under the background: a hit dot is never seen, only its box counts.
constexpr int kDotZ = -1;

// The panel's two slots; an icon out of the panel waits at x -70 at its slot's height.
constexpr engine::Vec2 kUpperSlot{70.0f, 474.0f};
constexpr engine::Vec2 kLowerSlot{70.0f, 254.0f};
constexpr float kOutOfPanelX = -70.0f;

constexpr const char* kCleanStars = "Clean Stars.plist";

// A tool's hit dot: small, unseen, parked far away until its tool is first dragged.
constexpr SpriteRow<L> hitDot(SpriteSlot<L> slot, const char* name) {
    return {slot, name, "dott_sprite.png", {10000.0f, 10000.0f}, kDotZ, kShown,
            255,  0.4f, {0.5f, 0.5f},      PointIn::Layer};
}

// A hint hand, hidden until its tool is taken; it bobs from the start, between two points.
struct HandRow {
    SpriteSlot<L> slot;
    const char* name;
    const char* picture;
    engine::Vec2 start;
    engine::Vec2 first;
    engine::Vec2 second;
};
constexpr float kHandBobSeconds = 0.3f;

// Adds the hand of one row to the level and sets it bobbing.
void addHand(L& level, const HandRow& row);
template <size_t N>
void buildHands(L& level, const HandRow (&rows)[N]) {
    for (const HandRow& row : rows)
        addHand(level, row);
}

// A task's items (or patches) in the order they are tried, with their hint hands and done
// flags: three of the level's arrays counted from 1, item n at item(n).
class ItemSet {
  public:
    template <size_t N>
    ItemSet(kit::Numbered<engine::Sprite*, N>& items, kit::Numbered<engine::Sprite*, N>& hands,
            kit::Numbered<int, N>& done)
        : items_(items.begin()), hands_(hands.begin()), done_(done.begin()), count_(N) {}

    int count() const { return count_; }
    engine::Sprite* item(int n) const { return items_[n - 1]; }
    engine::Sprite* hand(int n) const { return hands_[n - 1]; }
    int& done(int n) const { return done_[n - 1]; }
    bool allDone() const;
    // Each hand shown over an item still to do, hidden over one that is done.
    void showHandsOfUndone() const;
    void hideHands() const;
    // The number of the first item whose box meets the box of `box`, or 0: of all the items, or
    // of those still to do.
    int firstMet(const Screen& screen, const engine::Node* box) const;
    int firstUndoneMet(const Screen& screen, const engine::Node* box) const;

  private:
    engine::Sprite* const* items_;
    engine::Sprite* const* hands_;
    int* done_;
    int count_;
};

// A tool's two-frame animation (its grab, snip or squeeze): `first`, then `second`, 0.1 s each,
// once; started again, it starts over.
void playToolFrames(engine::Sprite* tool, const char* first, const char* second);

// A task row names its items through this, e.g. [](L& l) { return ItemSet(l.towels, ...); },
// written in the level's scope.
using ItemsOf = ItemSet (*)(L&);

}  // namespace game::level3
