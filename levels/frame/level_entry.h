// What a level is to the rest of the game: one entry per level folder (its number, its scene
// factory, its frame settings, the level after it in the chain, its house on the map), listed once
// in game/. The frame keeps the entries the game installed, so the level chain and the frame's
// rows are read from the levels themselves and nothing else needs to know about a level.
#pragma once

#include <optional>
#include <vector>

#include "app/screen_table.h"

namespace game {

// What a level with the button column sets in the frame.
struct FrameSettings {
    float columnX;         // design x of the settings button and the whole column
    bool completionPopup;  // whether the level ends with LevelCompleted
};

struct LevelEntry {
    int number;  // level n is levelScreen(n)
    SceneFactory createScene;
    std::optional<FrameSettings> frame;  // none: a level without the column (level 2)
    int next;                            // the level its next button leads to; 0: none
    MapHouse house;                      // its house on the level map
    // What the level keeps beyond its screens (level 2's choices), put back as a new process has
    // it; null: nothing.
    void (*resetProcessState)() = nullptr;

    ScreenId id() const { return levelScreen(number); }
};

// Enters the level's scene factory and its house on the map in the screen table and keeps its
// entry (a second entry of the same number replaces the first).
void installLevel(const LevelEntry& entry);
void clearLevels();
// The entry installed for that screen, or nullptr (the home screen, the map, a level the game
// does not have).
const LevelEntry* levelEntry(ScreenId id);
// Every entry installed, by number.
std::vector<LevelEntry> installedLevels();

}  // namespace game
