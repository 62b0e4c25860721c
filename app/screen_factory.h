// How every screen is made: `create` builds it afresh (or gives nothing when its build step
// fails) and `createScene` wraps it in a scene of its own.
#pragma once

#include <memory>

#include "engine/app.h"
#include "engine/layer.h"

namespace game {

// Value-initialised, so every flag and counter the build step does not set starts at 0.
template <class T>
std::unique_ptr<T> createScreen() {
    std::unique_ptr<T> screen(new T());
    if (!screen->init()) return nullptr;
    engine::App::get().emit({0.0, "screen", {{"name", std::string(screen->screenName())}}});
    return screen;
}

template <class T>
std::unique_ptr<engine::Scene> createScreenScene() {
    auto scene = engine::Scene::create();
    if (auto screen = createScreen<T>()) scene->add(std::move(screen), 0, "screen");
    return scene;
}

}  // namespace game
