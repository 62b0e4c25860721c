/*
 * Sizes layers and scenes to the host's visible area, anchored at (0, 0).
 */
#include "engine/layer.h"

#include "engine/scene_host.h"

namespace engine {
namespace {

Size visibleNow() {
    const SceneHost* host = sceneHost();
    return host ? host->visibleSize() : Size{};
}

}  // namespace

bool Layer::init() {
    Size visible = visibleNow();
    // Checked before anything is set, so a failed init leaves anchor and content size untouched.
    if (visible.width <= 0.0f || visible.height <= 0.0f) return false;
    setAnchor({0.0f, 0.0f});
    setContentSize(visible);
    return true;
}

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    scene->setAnchor({0.0f, 0.0f});
    scene->setContentSize(visibleNow());
    return scene;
}

}  // namespace engine
