// The one base of a level written from tables. A level L derives from TableLevel<L, Base> (Base is
// LevelFrame for a level with the button column, Screen otherwise) and privately from the struct
// of its own sprites and state, and names TableLevel a friend. TableLevel then
// - answers every touch from the level's one touch table, `static const TouchTable<L>&
//   touchTable()`: the checks of a touch that begins, and the held tool's branches (or the
//   level's own end) for its moves and end;
// - gives the level's sprite rows their slots, `slot<&L::saw>` and `slot<&L::nails, 0>`, which
//   reach into the level's private state;
// - owns the level's looped rubbing sound, which stops when the level leaves the running scene
//   and when it is destroyed, so no level can leave it playing.
// One-shot callbacks are scheduled by member, `schedule(&L::ShowSkrew, 0.5f)` (Screen), and a
// numbered family by its rows, `schedule(kStrikes[k], delay)`.
#pragma once

#include <cstddef>

#include "app/sprite_rows.h"
#include "app/touch_table.h"
#include "levels/kit/sounds.h"

namespace game::kit {

template <class L, class Base>
class TableLevel : public Base {
  public:
    // The rubbing sound, read-only: for tests and tools that look inside.
    const RubbingSound& rubbingSound() const { return rubbing_; }

  protected:
    template <auto Member>
    static engine::Sprite*& slot(L& level) {
        return level.*Member;
    }
    template <auto Array, size_t Index>
    static engine::Sprite*& slot(L& level) {
        return (level.*Array)[Index];
    }
    template <size_t N>
    void build(const SpriteRow<L> (&rows)[N]) {
        buildSprites(self(), rows);
    }

    RubbingSound& rubbing() { return rubbing_; }

    void checkTouchRows() const final {
        checkTouchRowsOf(static_cast<const L&>(*this), L::touchTable().began);
    }

    void onExit() override {
        rubbing_.stop();
        Base::onExit();
    }

  private:
    L& self() { return static_cast<L&>(*this); }

    bool onTouchBegan() final {
        touchBegan(self(), L::touchTable());
        return true;
    }
    void onTouchMoved() final { touchMoved(self(), L::touchTable()); }
    void onTouchEnded() final { touchEnded(self(), L::touchTable()); }
    void onTouchCancelled() final { touchCancelled(self(), L::touchTable()); }

    RubbingSound rubbing_;
};

}  // namespace game::kit
