// A screen's sprites as rows of a table: which member keeps the sprite, its node name, picture,
// place, z and how it starts. One loop builds them in the rows' order, which is the drawing order
// among equal z.
//
//     constexpr SpriteRow<L> kChairPopup[] = {
//         {slot<&L::saw>, "saw", "woodSaw_tool.png", {675, 400}, 115, kHidden},
//         {slot<&L::nails, 0>, "nails[0]", "nail_01.png", {720, 378}, 115, kHidden},
//     };
//     buildSprites(*this, kChairPopup);
#pragma once

#include <cstddef>

#include "app/screen.h"
#include "engine/sprite.h"

namespace game {

// The member (or array element) of a screen that keeps a sprite.
template <class Owner>
using SpriteSlot = engine::Sprite*& (*)(Owner&);

// slot<&L::saw> and slot<&L::nails, 0> name a member and an array element as a slot (the
// owner's class comes from the slot type asked for, so members of a base class do too).
template <auto Member, class Owner>
engine::Sprite*& slot(Owner& owner) {
    return owner.*Member;
}
template <auto Array, size_t Index, class Owner>
engine::Sprite*& slot(Owner& owner) {
    return (owner.*Array)[Index];
}

constexpr bool kHidden = false;
constexpr bool kShown = true;

// Where a row's point is given: on the 1024 x 768 design canvas, or in the screen's own units
// (the places far off-screen where a level parks what it no longer needs).
enum class PointIn { Design, Layer };

template <class Owner>
struct SpriteRow {
    SpriteSlot<Owner> slot;
    const char* name;
    const char* picture;
    engine::Vec2 point;
    int z;
    bool visible = kShown;
    int opacity = 255;
    float scale = 1.0f;  // times the design scale
    engine::Vec2 anchor{0.5f, 0.5f};
    PointIn pointIn = PointIn::Design;
};

// A sprite for one row, added to the screen.
engine::Sprite* addSpriteOf(Screen& screen, const char* name, const char* picture,
                            engine::Vec2 point, int z, bool visible, int opacity, float scale,
                            engine::Vec2 anchor, PointIn pointIn);

template <class Owner, size_t N>
void buildSprites(Owner& screen, const SpriteRow<Owner> (&rows)[N]) {
    for (const SpriteRow<Owner>& row : rows)
        row.slot(screen) = addSpriteOf(screen, row.name, row.picture, row.point, row.z, row.visible,
                                       row.opacity, row.scale, row.anchor, row.pointIn);
}

}  // namespace game
