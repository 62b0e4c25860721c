// The engine's renderer on an SDL_Renderer: one texture per picture, triangles with per-vertex
// colour, normal and additive blending, flat-colour triangles for pictureless drawing. Pictures
// come premultiplied by their alpha: an accelerated renderer blends them so, with
// (one, one minus source alpha); SDL's software renderer blends colours only as saved, so its
// textures are given them back (it picks texels, never mixes them, so nothing of a clear texel
// shows either way).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "backends/sdl/frame_capture.h"
#include "backends/sdl/prescaled.h"
#include "backends/sdl/rect_quad.h"
#include "engine/app.h"
#include "engine/premultiplied.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace sdl {

class SdlRenderer : public engine::CapturingRenderer {
  public:
    enum class Finish { Present, Flush };
    // Draws through `renderer` (not owned); `finish` says how a frame is ended. `target` is the
    // surface a software renderer draws on, where its owner made it (a window's is found).
    SdlRenderer(SDL_Renderer* renderer, Finish finish, SDL_Surface* target = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void drawTriangles(const engine::Image* image, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, engine::BlendFunc blend) override;
    void endFrame() override;

    void captureNextFrame() override { captureWanted_ = true; }
    std::optional<FrameCapture> takeCapture() override;

    size_t textureCount() const override { return textures_.size(); }
    // The pictures kept scaled to the size they are drawn at (the software renderer's only).
    size_t prescaledCount() const { return prescaled_.count(); }
    size_t prescaledBytes() const { return prescaled_.bytes(); }

  private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    };

    CachedTexture* textureFor(const engine::Image& image);
    void drawGeometry(SDL_Texture* texture, const engine::Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    void drawAsRectangles(const engine::Image* image, SDL_Texture* texture, SDL_BlendMode mode,
                          const engine::Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount);
    // `alone`: the quad is a call of its own (a sprite), worth a scaled copy of its picture.
    void copyRectangle(const engine::Image& image, SDL_Texture* texture, const RectQuad& q,
                       bool alone);
    void fillRectangle(const RectQuad& q, SDL_BlendMode mode);
    // The surface the software renderer draws on right now, with what it was given drawn.
    SDL_Surface* drawnSurface();

    SDL_Renderer* renderer_;
    Finish finish_;
    bool software_;
    SDL_Surface* target_;
    Uint32 textureFormat_;
    engine::TextureCache<CachedTexture> textures_;
    PrescaledPictures prescaled_;
    std::vector<SDL_Vertex> vertices_;
    // How the call being drawn gives its corners' colours to SDL.
    engine::PremultipliedBlend colours_;
    // The software renderer is given only what lies on its target.
    float targetWidth_ = 0.0f, targetHeight_ = 0.0f;
    std::vector<SDL_Vertex> clippedVertices_;
    std::vector<int> clippedIndices_;
    bool captureWanted_ = false;
    bool keeping_ = false;  // this frame is captured
    std::optional<FrameCapture> capture_;
};

using engine::captureFrame;

// Reads the renderer's current target as RGBA rows, top row first.
std::optional<FrameCapture> readPixels(SDL_Renderer* renderer);

// The SDL blend mode for a pair of GL blend factors (normal for pairs SDL cannot do).
SDL_BlendMode blendModeFor(engine::BlendFunc blend, bool softwareRenderer);

}  // namespace sdl
