// A frame's drawing, kept until the whole frame is known so that what cannot be seen is never
// drawn: what lies wholly off the frame (panels waiting off-screen, a sprite scaled to nothing)
// and what an opaque picture drawn later covers (everything under a full-screen background or
// popup). A picture of one colour (a popup's dark veil) is drawn as that flat colour, which looks
// the same and costs no texture. Leaving these out changes no pixel of the frame.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

class DrawList : public Renderer {
  public:
    // Starts an empty frame.
    void beginFrame() override;
    // Keeps the call; nothing is drawn yet.
    void drawTriangles(const Image* image, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendFunc blend) override;
    void endFrame() override {}

    // Hands the calls that can be seen on a frame of `frame` pixels to `renderer`, in order,
    // between its beginFrame and endFrame.
    void drawVisible(Renderer& renderer, Size frame);

    size_t callCount() const { return calls_.size(); }
    // Of the calls kept, how many the last drawVisible left out.
    size_t hiddenCount() const { return hidden_; }

  private:
    struct Call {
        const Image* image;
        BlendFunc blend;
        size_t firstVertex;
        int vertexCount;
        size_t firstIndex;
        int indexCount;
        Rect bounds;  // pixels
    };

    bool hides(const Call& call, Rect* cover) const;
    void flatten(const Call& call);

    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> covers_;
    std::vector<bool> visible_;
    size_t hidden_ = 0;
};

}  // namespace engine
