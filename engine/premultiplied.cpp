#include "engine/premultiplied.h"

namespace engine {
namespace {

constexpr int kOne = 1, kSourceAlpha = 770, kOneMinusSourceAlpha = 771;

}  // namespace

PremultipliedBlend premultipliedBlend(BlendFunc asSaved) {
    PremultipliedBlend b{asSaved};
    // A premultiplied colour is already weighed by its alpha.
    if (b.factors.source == kSourceAlpha) {
        b.factors.source = kOne;
        b.weighsColour = true;
    }
    // Under (one, one minus source alpha) a source alpha of zero keeps all of what is there.
    if (b.factors.source == kOne && b.factors.destination == kOne) {
        b.factors.destination = kOneMinusSourceAlpha;
        b.addsLight = true;
    }
    return b;
}

Color4F premultipliedColour(Color4F c, const PremultipliedBlend& b) {
    if (b.weighsColour) c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    if (b.addsLight) c.a = 0.0f;
    return c;
}

}  // namespace engine
