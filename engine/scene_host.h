// What the scene graph asks of the app that plays its scenes: the size a new layer fills, which
// scene is being played, a place where a node taken out in the middle of a frame lives until
// the frame is over, and whether a node has only just come under the finger. The app gives itself
// here when it is made, so that nodes, layers and sprites never reach up to it.
#pragma once

#include <memory>

#include "engine/geometry.h"

namespace engine {

class Node;

class SceneHost {
  public:
    // The visible area in drawing units that a scene or layer made now covers.
    virtual Size visibleSize() const = 0;
    // The scene the player plays, or nullptr (during a fade, or with none).
    virtual const Node* playingScene() const = 0;
    // Keeps a node taken out of its parent alive until the frame in progress is over.
    virtual void retire(std::unique_ptr<Node> node) = 0;
    // Whether the last touch brought the node under the finger only just now: it takes no touch
    // there yet (engine/finger_memory.h).
    virtual bool cameUnderFingerLately(const Node& node) const = 0;

  protected:
    ~SceneHost() = default;
};

// The host of the process's scenes; nullptr until the app exists.
SceneHost* sceneHost();
void setSceneHost(SceneHost* host);

}  // namespace engine
