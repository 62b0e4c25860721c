// Painters: one function per kind of picture, chosen by the manifest's PAINTER column.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "content/canvas.h"
#include "content/manifest.h"

namespace content {

// What a painter is asked to draw: the file's name, its size in pixels and its line's settings.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    const Params* params = nullptr;

    const Params& p() const { return *params; }
    float w() const { return static_cast<float>(width); }
    float h() const { return static_cast<float>(height); }
};

// A picture that cannot be drawn from its settings (unknown variant, number out of range).
class PaintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using Painter = void (*)(Canvas&, const Picture&);
using PainterTable = std::map<std::string, Painter>;

const PainterTable& painters();
// Paints `picture` with the named painter; throws PaintError for an unknown painter or bad
// settings.
void paint(const std::string& painter, Canvas& canvas, const Picture& picture);

// Moves the frame so that shapes are given in design points of the 1024 x 768 canvas: a picture
// whose line says at=X,Y is drawn centred at (X, Y) by the game, so its bottom-left corner is
// (X - w/2, Y - h/2).
void useDesignFrame(Canvas& canvas, const Picture& picture);

// The item number in `key`, checked against 1..count (or from..to).
int itemNumber(const Picture& picture, const std::string& key, int from, int to);

// The colour in `key` written as six hex digits (color=e63946), or `fallback`.
Color paramColor(const Picture& picture, const std::string& key, Color fallback);

// One pleasant colour per item number, for families whose items differ only by colour.
Color paletteColor(int index);

// A rectangle shaded from `bottom` to `top` in horizontal bands.
void verticalGradient(Canvas& canvas, float x, float y, float w, float h, Color bottom, Color top);

// Pictures that several families share: a tiled floor, a pool of water, a potted plant.
void tiledArea(Canvas& canvas, float x, float y, float w, float h, float tile, Color a, Color b);
void poolBasin(Canvas& canvas, float x, float y, float w, float h, bool filled);
void pottedPlant(Canvas& canvas, float x, float y, float size, Color pot);

// The painters of each family register themselves here.
void addUiPainters(PainterTable& table);
void addScenePainters(PainterTable& table);
void addPoolRepairPainters(PainterTable& table);
void addNailShopPainters(PainterTable& table);
void addCleaningPainters(PainterTable& table);
void addLoungePainters(PainterTable& table);
void addDressUpPainters(PainterTable& table);

}  // namespace content
