#include "app/screen_table.h"

#include <array>

#include "engine/app.h"

namespace game {
namespace {

constexpr size_t kScreenCount = static_cast<size_t>(ScreenId::Level5) + 1;

std::array<SceneFactory, kScreenCount>& table() {
    static std::array<SceneFactory, kScreenCount> factories{};
    return factories;
}

size_t slot(ScreenId id) {
    return static_cast<size_t>(id);
}

}  // namespace

void setScreenFactory(ScreenId id, SceneFactory factory) {
    table()[slot(id)] = factory;
}

bool hasScreen(ScreenId id) {
    return table()[slot(id)] != nullptr;
}

std::vector<ScreenId> installedScreens() {
    std::vector<ScreenId> out;
    for (size_t i = 0; i < kScreenCount; ++i)
        if (table()[i]) out.push_back(static_cast<ScreenId>(i));
    return out;
}

void clearScreenTable() {
    table().fill(nullptr);
}

std::unique_ptr<engine::Scene> buildScreen(ScreenId id) {
    SceneFactory f = table()[slot(id)];
    return f ? f() : nullptr;
}

bool changeScreen(ScreenId id) {
    auto scene = buildScreen(id);
    if (!scene) return false;
    engine::App::get().replaceScene(std::move(scene), kScreenFadeSeconds);
    return true;
}

}  // namespace game
