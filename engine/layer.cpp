/*
 * Sizes layers and scenes to the app's visible area, anchored at (0, 0); a layer refuses an empty
 * area, a scene takes it.
 */
#include "engine/layer.h"

#include "engine/app.h"

namespace engine {

bool Layer::init() {
    Size visible = App::get().visibleSize();
    if (visible.width <= 0.0f || visible.height <= 0.0f) return false;
    setAnchor({0.0f, 0.0f});
    setContentSize(visible);
    return true;
}

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    scene->setAnchor({0.0f, 0.0f});
    scene->setContentSize(App::get().visibleSize());
    return scene;
}

}  // namespace engine
