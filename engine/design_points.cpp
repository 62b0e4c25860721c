/*
 * Converts between design points, the visible area a scene is drawn in, and the view's pixels.
 * Each axis is scaled separately by the ratio of visible size to canvas size, and App handles the
 * step between drawing coordinates and pixels.
 */
#include "engine/design_points.h"

namespace engine {

Size designCanvas(const App& app, const Scene* scene) {
    Size design = app.view() ? app.view()->designResolution() : Size{};
    if (design.width > 0.0f && design.height > 0.0f) return design;
    return app.visibleSizeOf(scene);
}

Vec2 designToPixels(const App& app, Vec2 design) {
    const View* view = app.view();
    if (!view) return design;
    Size visible = app.visibleSizeOf(app.runningScene());
    Size canvas = designCanvas(app, app.runningScene());
    // With 960 visible across a canvas of 480, design x 100 becomes 200.
    Vec2 drawing{visible.width / canvas.width * design.x,
                 visible.height / canvas.height * design.y};
    return app.toViewPixels(drawing);
}

Vec2 pixelsToDesign(const App& app, Vec2 pixels) {
    const View* view = app.view();
    if (!view) return pixels;
    Size visible = app.visibleSizeOf(app.runningScene());
    Size canvas = designCanvas(app, app.runningScene());
    // These sizes are divisors below, so an empty area returns the point unchanged.
    if (visible.width <= 0.0f || visible.height <= 0.0f) return pixels;
    Vec2 drawing = app.toDrawing(pixels);
    return {drawing.x * canvas.width / visible.width, drawing.y * canvas.height / visible.height};
}

Vec2 designPointOf(const Node* node) {
    const App& app = App::get();
    const View* view = app.view();
    Vec2 p = node->position();
    if (!view) return p;
    const Node* root = node;
    // The topmost ancestor only selects the scene whose layout applies; no parent's transform is
    // added to the position.
    while (root->parent())
        root = root->parent();
    const auto* scene = dynamic_cast<const Scene*>(root);
    Size visible = app.visibleSizeOf(scene);
    Size canvas = designCanvas(app, scene);
    if (visible.width <= 0.0f || visible.height <= 0.0f) return p;
    return {p.x * canvas.width / visible.width, p.y * canvas.height / visible.height};
}

}  // namespace engine
