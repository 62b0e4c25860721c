// A flat colour blended over a rectangle of a 32-bit surface in place: the popups' dark veil and
// the fade through black, drawn by the software renderer. SDL's own blended fill works a pixel at
// a time and takes as long as drawing the rest of a frame; this gives the same bytes in one pass
// over the rectangle, several pixels a step, at about the cost of copying it.
#pragma once

#include <SDL.h>

namespace sdl {

// Blends `colour` (its alpha the opacity) over `area` of `surface` as SDL_BLENDMODE_BLEND fills
// do: each channel becomes colour x alpha / 255 + channel x (255 - alpha) / 255, alpha too where
// the surface has one. `area` is clipped to the surface. False, with nothing drawn, for a surface
// that is not 32 bits a pixel.
bool shadeRectangle(SDL_Surface* surface, const SDL_Rect& area, SDL_Color colour);

// Which of a 32-bit pixel's bytes, in memory order, a channel's mask covers; -1 for none.
int channelByte(Uint32 mask);

}  // namespace sdl
