/*
 * Keeps the process's one scene host as a pointer it never deletes.
 */
#include "engine/scene_host.h"

namespace engine {
namespace {

SceneHost* host = nullptr;

}  // namespace

SceneHost* sceneHost() {
    return host;
}

void setSceneHost(SceneHost* h) {
    host = h;
}

}  // namespace engine
