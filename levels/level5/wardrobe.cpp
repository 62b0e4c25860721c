// The wardrobe: each category button puts the next garment of its category on the girl, rings
// the bell and sets off stars over it.
#include "levels/level5/wardrobe.h"

#include <cstdio>

#include "levels/kit/bursts.h"
#include "levels/kit/sounds.h"

namespace game {
namespace {

using L = LevelScreen_5;

// "Hair01.png" ... for a stem and a count: numbers have two digits.
std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> pictures;
    for (int k = 1; k <= count; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d.png", stem, k);
        pictures.emplace_back(name);
    }
    return pictures;
}

constexpr float kBounceSeconds = 0.2f;
constexpr float kBounceScale = 1.1f;

}  // namespace

const std::vector<WardrobeCategory>& LevelScreen_5::wardrobe() {
    static const std::vector<WardrobeCategory> categories = {
        {"ChangeHair",
         "ParticalHair",
         &L::hairThumb,
         &L::hairSprite,
         &L::hairIndex,
         numbered("Hair", 6),
         OutfitPart::Accessory,
         "Star.plist",
         {{480.0f, 635.0f}}},
        {"ChangeTop",
         "ParticalTop",
         &L::topThumb,
         &L::topSprite,
         &L::topIndex,
         numbered("Top", 8),
         OutfitPart::Separates,
         "Star.plist",
         {}},
        {"ChangeBottom",
         "ParticalBottom",
         &L::bottomThumb,
         &L::bottomSprite,
         &L::bottomIndex,
         numbered("Bouttem", 8),
         OutfitPart::Separates,
         "Star.plist",
         {{488.0f, 338.0f}}},
        {"ChangeDress",
         "ParticalDress",
         &L::dressThumb,
         &L::dressSprite,
         &L::dressIndex,
         numbered("dress", 6),
         OutfitPart::Dress,
         "Star.plist",
         {{488.0f, 422.0f}}},
        {"ChangeNecklace",
         "ParticalNecklace",
         &L::necklaceThumb,
         &L::necklaceSprite,
         &L::necklaceIndex,
         numbered("Necklace", 4),
         OutfitPart::Accessory,
         "Star.plist",
         {{483.0f, 528.0f}}},
        {"ChangeEarings",
         "ParticalEarings",
         &L::earringThumb,
         &L::earringSprite,
         &L::earringIndex,
         numbered("earring_", 10),
         OutfitPart::Accessory,
         "star_earring.plist",
         {{462.0f, 573.0f}, {514.0f, 576.0f}}},
        // The shoes skip "Shoes04.png": their fourth choice is "Shoes05.png".
        {"ChangeShoes",
         "ParticalShoes",
         &L::shoesThumb,
         &L::shoesSprite,
         &L::shoesIndex,
         {"Shoes01.png", "Shoes02.png", "Shoes03.png", "Shoes05.png", "Shoes06.png"},
         OutfitPart::Accessory,
         "Star.plist",
         {{488.0f, 84.0f}}},
        {"ChangeGlass",
         "ParticalGlass",
         &L::glassesThumb,
         &L::glassesSprite,
         &L::glassesIndex,
         numbered("Glasses_", 10),
         OutfitPart::Accessory,
         "star_earring.plist",
         {{469.0f, 597.0f}, {502.0f, 597.0f}}},
    };
    return categories;
}

void LevelScreen_5::StarSound() {
    kit::bell();
}

// Each category button on its own, in the wardrobe's order.
void LevelScreen_5::tapWardrobe() {
    for (const WardrobeCategory& c : wardrobe())
        if (touchOn(this->*c.thumb)) tapCategory(c);
}

// No tap sound: the change rings its own bell. The bounce does not hold up the next tap.
void LevelScreen_5::tapCategory(const WardrobeCategory& c) {
    engine::Sprite* button = this->*c.thumb;
    button->runAction(
        engine::act::sequence(engine::act::scaleTo(kBounceSeconds, kBounceScale * designScaleX,
                                                   kBounceScale * designScaleY),
                              engine::act::scaleTo(kBounceSeconds, designScaleX, designScaleY)));
    changeGarment(c);
    sparkle(c);
}

// The counter is raised before it is used, so the first tap shows choice 2, and goes back to 0
// after the last choice, so the tap after it shows choice 1. A hidden garment keeps its counter.
void LevelScreen_5::changeGarment(const WardrobeCategory& c) {
    if (c.outfit == OutfitPart::Separates) {
        dressSprite->setVisible(false);
        topSprite->setVisible(true);
        bottomSprite->setVisible(true);
    } else if (c.outfit == OutfitPart::Dress) {
        dressSprite->setVisible(true);
        topSprite->setVisible(false);
        bottomSprite->setVisible(false);
    }

    int32_t& index = this->*c.counter;
    ++index;
    StarSound();
    const int32_t count = static_cast<int32_t>(c.choices.size());
    if (index >= 1 && index <= count) (this->*c.worn)->setPicture(c.choices[index - 1]);
    if (index == count) index = 0;
}

// The bursts are not kept: each frees itself once it has burnt out.
void LevelScreen_5::sparkle(const WardrobeCategory& c) {
    if (c.sparklePoints.empty()) {
        kit::burstAt(*this, c.sparkleFile, (this->*c.worn)->position(), kSparkleZ);
        return;
    }
    for (engine::Vec2 point : c.sparklePoints)
        kit::burst(*this, c.sparkleFile, point, kSparkleZ);
}

}  // namespace game
