// Drawing pictures whose colours are premultiplied by their alpha (image.h). A call's blend comes
// as the particle files give it, for colours as they were saved; this is the blend and the colour
// that draw the same with premultiplied pictures. Light added (source alpha, one) becomes the
// normal blend with the colour's alpha at zero: it adds its colour and takes nothing away from
// what lies under it, so it shares a draw call with ordinary pictures.
#pragma once

#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

struct PremultipliedBlend {
    BlendFunc factors;          // the GL factors for the colour
    bool weighsColour = false;  // the call's colour is multiplied by its own alpha
    bool addsLight = false;     // the colour's alpha goes as zero
};

PremultipliedBlend premultipliedBlend(BlendFunc asSaved);
// The corner colour `c` as the blend `b` draws it.
Color4F premultipliedColour(Color4F c, const PremultipliedBlend& b);

}  // namespace engine
