// The screens the game can change to. Each screen's createScene is entered here once at
// start-up, so screens lead to one another without knowing each other's classes.
#pragma once

#include <memory>
#include <vector>

#include "engine/layer.h"

namespace game {

enum class ScreenId { Home, Map, Level1, Level2, Level3, Level4, Level5 };

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

void setScreenFactory(ScreenId id, SceneFactory factory);
bool hasScreen(ScreenId id);
// The screens the table holds now, in the order of ScreenId.
std::vector<ScreenId> installedScreens();
void clearScreenTable();

// A new scene of that screen, or nullptr when the game has no such screen yet or its build
// failed.
std::unique_ptr<engine::Scene> buildScreen(ScreenId id);

// Builds the target now and fades to it over 0.5 s. Returns false (changing nothing: the game
// stays on the screen it shows) when the game has no such screen or it could not be built.
bool changeScreen(ScreenId id);

constexpr float kScreenFadeSeconds = 0.5f;

}  // namespace game
