// Drawing with no display at all: the software renderer on a plain surface in memory.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/sdl_renderer.h"

namespace sdl {

class OffscreenCanvas {
  public:
    // A canvas of w x h pixels; nullptr (and the reason in `error`) when it cannot be made.
    static std::unique_ptr<OffscreenCanvas> create(int width, int height, std::string* error);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Renderer* sdlRenderer() { return sdlRenderer_; }

  private:
    OffscreenCanvas(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
    SDL_Renderer* sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace sdl
