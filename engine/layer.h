// Layers and scenes: full-view containers. A screen is a Layer inside its own Scene.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class Layer : public Node {
  public:
    const char* typeName() const override { return "layer"; }
    // Takes the visible size. Fails when the app has no view to lay out against.
    virtual bool init();
};

class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create();
    const char* typeName() const override { return "scene"; }

    // The frame size in pixels the scene was laid out for (set by the app when it takes the
    // scene; none before).
    Size layoutFrame() const { return layoutFrame_; }
    void setLayoutFrame(Size pixels) { layoutFrame_ = pixels; }

  private:
    Size layoutFrame_;
};

}  // namespace engine
