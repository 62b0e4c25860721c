// The screens the game can change to. Each screen's scene factory is entered here once at
// start-up, so screens lead to one another without knowing each other's classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"

namespace game {

// The home screen, the level map and the levels by number: level n is Level1 + n - 1, named up to
// the game's five; a level folder added later is levelScreen(6) with nothing to add here.
constexpr int kMostLevels = 32;
enum class ScreenId : uint8_t {
    Home,
    Map,
    Level1,
    Level2,
    Level3,
    Level4,
    Level5,
    // The count sentinel: every screen id lies below it.
    Count = Level1 + kMostLevels,
};

// Level n's screen; Count (which names no screen) when n is out of 1 to kMostLevels.
constexpr ScreenId levelScreen(int n) {
    return n >= 1 && n <= kMostLevels
               ? static_cast<ScreenId>(static_cast<int>(ScreenId::Level1) + n - 1)
               : ScreenId::Count;
}
// The level number of a level's screen; 0 for the home screen, the map and anything else.
constexpr int levelNumber(ScreenId id) {
    const int n = static_cast<int>(id) - static_cast<int>(ScreenId::Level1) + 1;
    return n >= 1 && n <= kMostLevels ? n : 0;
}

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

// Every look-up is checked: an id at or past Count names no screen, and setting it does nothing.
void setScreenFactory(ScreenId id, SceneFactory factory);
bool hasScreen(ScreenId id);
// The screens the table holds now, in the order of ScreenId.
std::vector<ScreenId> installedScreens();
// Empties the table, houses too.
void clearScreenTable();

// A level's house on the level map: its picture and where it stands (a design point).
struct MapHouse {
    const char* picture;
    engine::Vec2 point;
};
// The map's houses, each opening its level. A level's house stays when its factory goes, and is
// kept in the order the levels were installed (the game's list), which is the map's order of
// drawing and of trying a touch; a second house for a level replaces the first in its place.
void setMapHouse(ScreenId level, MapHouse house);
struct PlacedHouse {
    ScreenId level;
    MapHouse house;
};
const std::vector<PlacedHouse>& mapHouses();

// A new scene of that screen, or nullptr when the game has no such screen or its build failed.
std::unique_ptr<engine::Scene> buildScreen(ScreenId id);

// Builds the target now and fades to it over 0.5 s. Returns false (changing nothing: the game
// stays on the screen it shows) when the game has no such screen or it could not be built.
bool changeScreen(ScreenId id);

constexpr float kScreenFadeSeconds = 0.5f;

}  // namespace game
