/*
 * Keeps the installed levels in one list sorted by number and writes each one's factory and house
 * to the screen table as it is installed.
 */
#include "levels/frame/level_entry.h"

#include <algorithm>

namespace game {
namespace {

std::vector<LevelEntry>& entries() {
    static std::vector<LevelEntry> installed;
    return installed;
}

}  // namespace

void installLevel(const LevelEntry& entry) {
    if (levelNumber(entry.id()) == 0) return;
    std::vector<LevelEntry>& all = entries();
    auto same = std::find_if(all.begin(), all.end(),
                             [&](const LevelEntry& e) { return e.number == entry.number; });
    if (same != all.end())
        *same = entry;
    else
        all.insert(std::upper_bound(all.begin(), all.end(), entry,
                                    [](const LevelEntry& a, const LevelEntry& b) {
                                        // With 1, 3 and 4 installed, level 2 goes in before 3.
                                        return a.number < b.number;
                                    }),
                   entry);
    setScreenFactory(entry.id(), entry.createScene);
    setMapHouse(entry.id(), entry.house);
}

void clearLevels() {
    // The ids come from the entries, so the factories are nulled before the list is emptied.
    for (const LevelEntry& e : entries())
        setScreenFactory(e.id(), nullptr);
    entries().clear();
}

// The pointer leads into the list itself: a later insertion or clearLevels can leave it dangling.
const LevelEntry* levelEntry(ScreenId id) {
    const int n = levelNumber(id);
    for (const LevelEntry& e : entries())
        if (n != 0 && e.number == n) return &e;
    return nullptr;
}

std::vector<LevelEntry> installedLevels() {
    return entries();
}

}  // namespace game
