// The eight wardrobe categories of level 5: which button changes which garment, through which
// pictures, and where the stars go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "levels/level5/level_screen_5.h"

namespace game {

// How a category takes part in the outfit: a dress and the top-and-bottom pair exclude each
// other; everything else is worn whatever the outfit.
enum class OutfitPart { Accessory, Separates, Dress };

// One row of the wardrobe. The game names each category's two operations (`ChangeHair`,
// `ParticalHair`, ...): the row keeps the names, and a tap runs the shared change and sparkle
// on the row.
struct WardrobeCategory {
    const char* change;                     // the game's name of the change: "ChangeHair"
    const char* sparkle;                    // ... and of the stars: "ParticalHair"
    engine::Sprite* LevelScreen_5::*thumb;  // its button in the panel
    engine::Sprite* LevelScreen_5::*worn;   // what the girl wears of it
    int32_t LevelScreen_5::*counter;
    std::vector<std::string> choices;  // choice k is choices[k - 1]
    OutfitPart outfit;
    std::string sparkleFile;
    // Design points of the bursts; none: one burst where the worn sprite stands.
    std::vector<engine::Vec2> sparklePoints;
};

constexpr int kSparkleZ = 25;

}  // namespace game
