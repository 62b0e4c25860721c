// Level 5, dress-up: a girl in the middle of the screen, dressed by tapping the category buttons
// of a two-page panel at the left edge. Free play: no goal, no end, left through the column.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/table_level.h"
#include "levels/kit/two_page_panel.h"

namespace game {

struct WardrobeCategory;

// What the dress-up keeps: its sprites and its choices.
struct DressUpState {
    // Which page of the category panel is shown: 1 or 2.
    int categoryPage = 0;

    // The panel.
    engine::Sprite* categoryPanel = nullptr;
    engine::Sprite* pageUpButton = nullptr;
    engine::Sprite* pageDownButton = nullptr;
    engine::Sprite* hairThumb = nullptr;
    engine::Sprite* topThumb = nullptr;
    engine::Sprite* bottomThumb = nullptr;
    engine::Sprite* dressThumb = nullptr;
    engine::Sprite* necklaceThumb = nullptr;
    engine::Sprite* earringThumb = nullptr;
    engine::Sprite* shoesThumb = nullptr;
    engine::Sprite* glassesThumb = nullptr;

    // The girl and what she wears.
    engine::Sprite* girl = nullptr;
    engine::Sprite* girlHand = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* glassesSprite = nullptr;
    engine::Sprite* bottomSprite = nullptr;
    engine::Sprite* topSprite = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* earringSprite = nullptr;
    engine::Sprite* necklaceSprite = nullptr;
    engine::Sprite* shoesSprite = nullptr;

    // The choice each category shows last; raised before use and back to 0 after its last one.
    int32_t hairIndex = 0;
    int32_t topIndex = 0;
    int32_t bottomIndex = 0;
    int32_t dressIndex = 0;
    int32_t necklaceIndex = 0;
    int32_t earringIndex = 0;
    int32_t shoesIndex = 0;
    int32_t glassesIndex = 0;
};

class LevelScreen_5 final : public kit::TableLevel<LevelScreen_5, LevelFrame>,
                            private DressUpState {
  public:
    const char* screenName() const override { return "LevelScreen_5"; }
    // What the level holds, read-only: for tests and tools that look inside.
    const DressUpState& state() const { return *this; }

  private:
    friend class kit::TableLevel<LevelScreen_5, LevelFrame>;

    bool init() override;
    static const TouchTable<LevelScreen_5>& touchTable();

    // The category panel (category_panel.cpp): which button stands where on its two pages, and
    // its arrows.
    static const kit::TwoPagePanel<LevelScreen_5>& categoryPanelPages();
    void pageDown();
    void pageUp();

    // The wardrobe (wardrobe.cpp): its table, the category buttons a touch is on, and what a
    // category's tap does: the next garment with the bell, the stars.
    static const std::vector<WardrobeCategory>& wardrobe();
    void tapWardrobe();
    void tapCategory(const WardrobeCategory& category);
    void changeGarment(const WardrobeCategory& category);
    void sparkle(const WardrobeCategory& category);
    // The bell, when the sound is on.
    void StarSound();
};

}  // namespace game
