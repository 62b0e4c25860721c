// The names of the nail shop's pictures. Every family is named by a rule with blanks to fill in:
// {F} a finger, {S} a nail shape, {K} a skin (each 1 to 5), {N} an item number as it is and {NN}
// the same with two digits. A value out of its range names no picture, and whoever shows the
// picture then leaves the sprite as it is.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite.h"

namespace game {

// The values a rule's blanks are filled from; `lastItem` is the highest item number of the
// family ({N} and {NN} run from 1 to it).
struct PictureValues {
    int finger = 0;
    int shape = 0;
    int skin = 0;
    int item = 0;
    int lastItem = 0;
};

// The name a rule gives, or none when a value it needs is out of range.
std::optional<std::string> pictureByRule(const char* rule, const PictureValues& values);

// The salon, the hand and the decoration layers on it.
std::optional<std::string> salonBackgroundPicture(int background);
std::optional<std::string> handPicture(int skin);
std::optional<std::string> handNailPicture(int finger, int shape);
std::optional<std::string> handPolishPicture(int finger, int shape, int polish);
std::optional<std::string> handPatternPicture(int finger, int shape, int stamp);
std::optional<std::string> handTipPicture(int finger, int shape, int tip);
std::optional<std::string> handStickerPicture(int finger, int sticker);

// The close-up of the finger under work.
std::optional<std::string> bigFingerPicture(int skin);
std::optional<std::string> bigNailPicture(int shape);
std::optional<std::string> overlayPicture(int shape);
std::optional<std::string> bigPolishPicture(int shape, int polish);
std::optional<std::string> bigPatternPicture(int shape, int stamp);
std::optional<std::string> bigTipPicture(int shape, int tip);
std::optional<std::string> bigStickerPicture(int sticker);

// Gives the sprite the picture, if there is one; returns whether it did.
bool takePicture(engine::Sprite* sprite, const std::optional<std::string>& picture);
// The same, and shows the sprite when it took the picture.
void showPicture(engine::Sprite* sprite, const std::optional<std::string>& picture);

}  // namespace game
