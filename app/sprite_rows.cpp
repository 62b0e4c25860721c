/*
 * Builds one table row's sprite: Screen::addSprite places and scales it, then the row's remaining
 * settings go on top.
 */
#include "app/sprite_rows.h"

namespace game {

engine::Sprite* addSpriteOf(Screen& screen, const char* name, const char* picture,
                            engine::Vec2 point, int z, bool visible, int opacity, float scale,
                            engine::Vec2 anchor, PointIn pointIn) {
    engine::Sprite* sprite = screen.addSprite(name, picture, point, z, scale);
    // Replaces the design point addSprite set; the scale still follows the design scale.
    if (pointIn == PointIn::Layer) sprite->setPosition(point);
    sprite->setAnchor(anchor);
    sprite->setVisible(visible);
    sprite->setOpacity(opacity);
    return sprite;
}

}  // namespace game
