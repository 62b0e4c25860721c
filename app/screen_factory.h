// How every screen is made: `create` builds it afresh (or gives nothing when its build step
// fails) and `createScene` wraps it in a scene of its own (or gives nothing likewise, so that a
// screen that cannot be built is never shown).
#pragma once

#include <memory>

#include "app/screen.h"
#include "engine/app.h"
#include "engine/layer.h"
#include "engine/log.h"

namespace game {

// Value-initialised, so every flag and counter the build step does not set starts at 0. The build
// step is the engine's init(), which a screen may keep private.
template <class T>
std::unique_ptr<T> createScreen() {
    std::unique_ptr<T> screen(new T());
    if (!static_cast<engine::Layer&>(*screen).init()) {
        engine::log("screen: %s could not be built", screen->screenName());
        return nullptr;
    }
#ifndef NDEBUG
    static_cast<const Screen&>(*screen).checkTouchRows();
#endif
    engine::App::get().emit({0.0, "screen", {{"name", std::string(screen->screenName())}}});
    return screen;
}

template <class T>
std::unique_ptr<engine::Scene> createScreenScene() {
    auto screen = createScreen<T>();
    if (!screen) return nullptr;
    auto scene = engine::Scene::create();
    scene->add(std::move(screen), 0, "screen");
    return scene;
}

}  // namespace game
