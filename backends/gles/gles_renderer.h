// The engine's renderer on OpenGL ES 2.0, the phone's drawing: tinted textured triangles and
// flat-colour triangles, the blend functions of the particle files, and consecutive triangles of
// one texture and one blend sent in one draw call. Pictures are premultiplied by their alpha, so
// filtering a scaled picture mixes in nothing of its clear texels, and light added blends as
// pictures do. Pictures share the pages of an atlas (a screen's on one page, background and all),
// so a screen's frame takes one draw call; only a picture too large for a page has a texture of
// its own. Only OpenGL ES 2.0 calls and GLSL ES 1.00, so the same code runs on a phone, on the
// desktop and in a browser.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/gles/atlas.h"
#include "engine/frame_capture.h"
#include "engine/texture_cache.h"

namespace gles {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// What the renderer draws on: a pbuffer, a desktop window, a phone's GL view. Its GL ES 2
// context is current on the drawing thread whenever the renderer is used.
class Surface {
  public:
    virtual ~Surface() = default;
    virtual PixelSize pixelSize() const = 0;
    // Shows the frame just drawn (nothing to do where the platform swaps by itself).
    virtual void present() = 0;
};

class GlesRenderer : public engine::CapturingRenderer {
  public:
    // Builds the shaders in the surface's current context; nullptr, and the reason in `error`,
    // when they cannot be built.
    static std::unique_ptr<GlesRenderer> create(Surface& surface, std::string* error);
    // Deletes the textures, buffers and shaders, unless the context went first (abandonContext).
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    void beginFrame() override;
    void drawTriangles(const engine::Image* image, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, engine::BlendFunc blend) override;
    void endFrame() override;

    void captureNextFrame() override { captureWanted_ = true; }
    std::optional<engine::FrameCapture> takeCapture() override;

    // The context died with everything in it (a phone's GL view lost its surface): the names this
    // renderer holds mean nothing any more and must not be deleted in whatever context is next.
    void abandonContext();

    size_t textureCount() const override { return textures_.size(); }
    // Draw calls of the last frame that ended.
    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // The atlas's textures right now, and the side of all but the first.
    size_t atlasPageCount() const { return atlas_.pageCount(); }
    int atlasPageSide() const { return atlas_.pageSide(); }

  private:
    struct Program {
        GLuint id = 0;
        GLint scale = -1;  // pixels to clip space
    };
    struct Batch {
        const Program* program = nullptr;
        GLuint texture = 0;
        const AtlasPage* page = nullptr;
        engine::BlendFunc blend;
        bool tinted = false;  // a corner of the batch is not white and opaque
    };
    struct GlVertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };

    explicit GlesRenderer(Surface& surface);
    bool build(std::string* error);
    Placement* placementFor(const engine::Image& image);
    bool trimQuads(const Placement* placement, const engine::Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount, engine::BlendFunc blend);
    void flush();
    void readFrame(PixelSize size);
    void gatherFramePictures();

    Surface& surface_;
    bool contextLost_ = false;
    Program textured_, untinted_, flat_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    Atlas atlas_;
    engine::TextureCache<Placement> textures_;

    // What is waiting to be drawn, all of one batch.
    Batch batch_;
    std::vector<GlVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<engine::Vertex> trimmed_;
    PixelSize frameSize_;
    // The frame's pictures on atlas pages, in the order drawn (a picture drawn again at once is
    // noted once), and the last pictures that did not fit one page together.
    std::vector<Placement*> framePlacements_;
    std::vector<Placement*> ungathered_;
    int drawCalls_ = 0;
    int drawCallsLastFrame_ = 0;

    bool captureWanted_ = false;
    std::optional<engine::FrameCapture> capture_;
};

// Whether a pair of GL blend factors is one OpenGL ES 2 can blend with; other pairs are drawn with
// normal blending.
bool isEs2BlendFunc(engine::BlendFunc blend);

}  // namespace gles
