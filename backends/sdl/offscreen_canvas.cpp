/*
 * Builds three layers, each on the one before: a surface in memory, SDL's software renderer
 * drawing into it, and the SdlRenderer over both. When the second cannot be made, create frees the
 * first itself, since no canvas exists yet to do so.
 */
#include "backends/sdl/offscreen_canvas.h"

namespace sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height,
                                                         std::string* error) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(surface, renderer));
}

OffscreenCanvas::OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer, SdlRenderer::Finish::Flush, surface)) {}

OffscreenCanvas::~OffscreenCanvas() {
    // Reset by hand because members are destroyed after this body, when the SDL renderer and
    // surface it was given would already be gone.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

}  // namespace sdl
