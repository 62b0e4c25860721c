// Level 5, dress-up: a girl in the middle of the screen, dressed by tapping the category buttons
// of a two-page panel at the left edge. Free play: no goal, no end, left through the column.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "levels/frame/level_frame.h"

namespace game {

struct WardrobeCategory;

class LevelScreen_5 : public LevelFrame {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LevelScreen_5> create();
    bool init() override;
    const char* screenName() const override { return "LevelScreen_5"; }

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

    // Each puts the category's next choice on the girl, with the bell.
    void ChangeHair();
    void ChangeTop();
    void ChangeBottom();
    void ChangeDress();
    void ChangeNecklace();
    void ChangeEarings();
    void ChangeShoes();
    void ChangeGlass();

    // Each sets off a star burst over the category's garment.
    void ParticalHair();
    void ParticalTop();
    void ParticalBottom();
    void ParticalDress();
    void ParticalNecklace();
    void ParticalEarings();
    void ParticalShoes();
    void ParticalGlass();

    // The bell, when the sound is on.
    void StarSound();

    // The category panel's arrows.
    void pageDown();
    void pageUp();
    // The category buttons a touch is on.
    void tapWardrobe();

  protected:
    bool onTouchBegan() override;

  private:
    void buildScene();

    // The wardrobe: what every category does with its own row of the table.
    void tapCategory(const WardrobeCategory& category);
    void changeGarment(const WardrobeCategory& category);
    void sparkle(const WardrobeCategory& category);
};

}  // namespace game
