// A level added as a new level folder adds it: a throwaway level 6 in the one shape of a level
// (a sprite a touch counts, and the column), its one entry with its house on the map, and the
// game's list with that one line more. Tests that the recipe of levels/README.md holds use it.
#pragma once

#include "levels/frame/level_entry.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/table_level.h"

namespace testing_support {

struct LevelSixState {
    engine::Sprite* badge = nullptr;
    int badgeTaps = 0;
};

class LevelScreen_6 final : public game::kit::TableLevel<LevelScreen_6, game::LevelFrame>,
                            private LevelSixState {
  public:
    const char* screenName() const override { return "LevelScreen_6"; }
    const LevelSixState& state() const { return *this; }

  private:
    friend class game::kit::TableLevel<LevelScreen_6, game::LevelFrame>;
    bool init() override;
    static const game::TouchTable<LevelScreen_6>& touchTable();
    void tapBadge() { ++badgeTaps; }
};

// The level's entry, the one thing it adds to the game; its badge and its house on the map.
extern const game::LevelEntry kLevelSix;
constexpr engine::Vec2 kLevelSixBadge{512.0f, 384.0f};
constexpr engine::Vec2 kLevelSixHouse{760.0f, 200.0f};

// The game's screens with level 6 listed after the others, as its one line in the list adds it.
void installGameWithLevelSix();

}  // namespace testing_support
