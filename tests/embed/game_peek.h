// What a test sees of the game a host drives, looked at between its calls: the game time and the
// name of the screen being played or entered ("" with none).
#pragma once

#include <string>

#include "app/screen.h"
#include "embed/game_host.h"
#include "engine/app.h"

namespace embed_testing {

inline double gameTime(embed::GameHost& lib) {
    double t = 0.0;
    lib.inspect([&] { t = engine::App::get().time(); });
    return t;
}

inline std::string screenName(embed::GameHost& lib) {
    std::string name;
    lib.inspect([&] {
        engine::Scene* scene = engine::App::get().currentScene();
        auto* screen = scene && !scene->children().empty()
                           ? dynamic_cast<game::Screen*>(scene->children().front())
                           : nullptr;
        if (screen) name = screen->screenName();
    });
    return name;
}

}  // namespace embed_testing
