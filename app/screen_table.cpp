/*
 * Keeps one scene factory per screen id and the list of houses for the level map, both for the
 * whole process. Start-up code fills them, and changeScreen later looks a factory up, builds the
 * scene and hands it to the engine. An empty slot and an id out of range both end as "no such
 * screen".
 */
#include "app/screen_table.h"

#include <algorithm>
#include <array>

#include "engine/app.h"

namespace game {
namespace {

constexpr size_t kScreenCount = static_cast<size_t>(ScreenId::Count);

// Built on first use, so a factory may be entered even while other static objects are still being
// set up.
std::array<SceneFactory, kScreenCount>& table() {
    static std::array<SceneFactory, kScreenCount> factories{};
    return factories;
}

std::vector<PlacedHouse>& houses() {
    static std::vector<PlacedHouse> placed;
    return placed;
}

// The table's entry for an id, or nullptr for an id that names no screen.
SceneFactory* entry(ScreenId id) {
    const size_t slot = static_cast<size_t>(id);
    return slot < kScreenCount ? &table()[slot] : nullptr;
}

}  // namespace

void setScreenFactory(ScreenId id, SceneFactory factory) {
    if (SceneFactory* e = entry(id)) *e = factory;
}

bool hasScreen(ScreenId id) {
    const SceneFactory* e = entry(id);
    return e && *e;
}

std::vector<ScreenId> installedScreens() {
    std::vector<ScreenId> out;
    for (size_t i = 0; i < kScreenCount; ++i)
        if (table()[i]) out.push_back(static_cast<ScreenId>(i));
    return out;
}

void clearScreenTable() {
    table().fill(nullptr);
    houses().clear();
}

void setMapHouse(ScreenId level, MapHouse house) {
    // Home, Map and Count all have level number 0, so none of them can get a house.
    if (levelNumber(level) == 0) return;
    std::vector<PlacedHouse>& all = houses();
    auto same = std::find_if(all.begin(), all.end(),
                             [level](const PlacedHouse& h) { return h.level == level; });
    if (same != all.end())
        same->house = house;
    else
        all.push_back({level, house});
}

// This is the live list: adding a house may move its elements, so don't keep a pointer into it
// across setMapHouse.
const std::vector<PlacedHouse>& mapHouses() {
    return houses();
}

std::unique_ptr<engine::Scene> buildScreen(ScreenId id) {
    const SceneFactory* e = entry(id);
    return e && *e ? (*e)() : nullptr;
}

bool changeScreen(ScreenId id) {
    auto scene = buildScreen(id);
    if (!scene) return false;
    engine::App::get().replaceScene(std::move(scene), kScreenFadeSeconds);
    return true;
}

}  // namespace game
