// A node that shows a picture.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Sprite : public Node {
  public:
    // A sprite showing `file`; a missing file gives an empty sprite (size 0) and a log line.
    static std::unique_ptr<Sprite> create(const std::string& file);
    Sprite() = default;

    const char* typeName() const override { return "sprite"; }

    // Shows another picture: the sprite takes its full size and keeps position, z and scale.
    void setPicture(const std::string& file);
    const std::string& picture() const { return file_; }
    const Image* image() const { return image_.get(); }

    void draw(Renderer& renderer, const Affine& toPixels) override;

  private:
    std::string file_;
    ImagePtr image_;
};

// Draws `image` over the rectangle (0,0)-(size) of a node, with the node's opacity.
void drawPicture(Renderer& renderer, const Affine& toPixels, const Image& image, Size size,
                 int opacity, BlendFunc blend = kBlendNormal);

}  // namespace engine
