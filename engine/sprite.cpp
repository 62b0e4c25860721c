#include "engine/sprite.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/renderer.h"

namespace engine {

void quadIndices(int v, int* out) {
    const int pattern[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
        out[i] = v + pattern[i];
}

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setPicture(file);
    return sprite;
}

void Sprite::setPicture(const std::string& file) {
    file_ = file;
    image_ = assets().picture(file);
    setContentSize({static_cast<float>(image_->width()), static_cast<float>(image_->height())});
}

void Sprite::draw(Renderer& renderer, const Affine& toPixels) {
    if (image_ && !image_->empty() && opacity() > 0)
        drawPicture(renderer, toPixels, *image_, contentSize(), opacity());
}

namespace {

// A picture that is only scaled and moved lands on whole pixels. Float error would otherwise
// make a 100-pixel picture 99.99997 pixels wide: drawn a pixel short, and through a renderer's
// scaled path where a plain copy would do.
void placeOnWholePixels(const Affine& toPixels, Vertex* corners, int count) {
    if (toPixels.b != 0.0f || toPixels.c != 0.0f) return;
    for (int i = 0; i < count; ++i) {
        corners[i].position.x = std::floor(corners[i].position.x + 0.5f);
        corners[i].position.y = std::floor(corners[i].position.y + 0.5f);
    }
}

}  // namespace

void drawPicture(Renderer& renderer, const Affine& toPixels, const Image& image, Size size,
                 int opacity, BlendFunc blend) {
    Color4F tint{1.0f, 1.0f, 1.0f, static_cast<float>(opacity) / 255.0f};
    // Picture rows run top-down while node space runs bottom-up.
    Vertex v[4] = {
        {toPixels.apply({0.0f, size.height}), {0.0f, 0.0f}, tint},
        {toPixels.apply({size.width, size.height}), {1.0f, 0.0f}, tint},
        {toPixels.apply({0.0f, 0.0f}), {0.0f, 1.0f}, tint},
        {toPixels.apply({size.width, 0.0f}), {1.0f, 1.0f}, tint},
    };
    placeOnWholePixels(toPixels, v, 4);
    int idx[6];
    quadIndices(0, idx);
    renderer.drawTriangles(&image, v, 4, idx, 6, blend);
}

}  // namespace engine
