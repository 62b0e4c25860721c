// The naming rules of the hand, nail and close-up pictures, one row a family.
#include "levels/level2/nail_pictures.h"

#include <cstdio>
#include <cstring>

#include "levels/level2/level_screen_2.h"

namespace game {
namespace {

// Turns finger, shape, skin and item numbers into picture file names, and can put the result on a
// sprite. Each family has one row in a constant table, holding a name pattern and its highest item
// number. A family's function packs its arguments into PictureValues and calls named(), which
// finds the row, adds that limit and hands both to pictureByRule(). That walks the pattern and has
// each blank looked up and range-checked; one bad value makes the whole name empty. takePicture()
// and showPicture() accept such an empty result and then leave the sprite untouched.
enum class Family {
    SalonBackground,
    Hand,
    HandNail,
    HandPolish,
    HandPattern,
    HandTip,
    HandSticker,
    BigFinger,
    BigNail,
    Overlay,
    BigPolish,
    BigPattern,
    BigTip,
    BigSticker,
};

// A row ties a family to its pattern; lastItem stays 0 where the pattern has no item blank, since
// finger, shape and skin carry their own limits in kBlanks.
struct NamingRule {
    Family family;
    const char* rule;
    int lastItem;  // of {N} / {NN}; the close-up finger counts skins, nail and overlay shapes
};

// Polish, stamp and tip pictures come in one set per nail shape; stickers do not depend on it.
// clang-format off
constexpr NamingRule kNamingRules[] = {
    {Family::SalonBackground, "level_2_nail_bg_{NN}.png",                   9},
    {Family::Hand,            "hand{K}.png",                                0},
    {Family::HandNail,        "hand_{F}_nailShape{S}.png",                  0},
    {Family::HandPolish,      "hand_{F}_nailShape{S}_polish_{NN}.png",      6},
    {Family::HandPattern,     "hand_{F}_nailShape{S}_pattern_{NN}.png",     15},
    {Family::HandTip,         "hand_{F}_nailShape{S}_tip_pattern_{NN}.png", 15},
    {Family::HandSticker,     "hand_{F}_sticker{N}.png",                    15},
    {Family::BigFinger,       "level_2_big_finger_{NN}.png",                5},
    {Family::BigNail,         "level_2_nailShape_{NN}.png",                 5},
    {Family::Overlay,         "level_2_overlay_{NN}.png",                   5},
    {Family::BigPolish,       "level_2_nailShape{S}_polish_{NN}.png",       6},
    {Family::BigPattern,      "level_2_nailShape{S}_pattern_{NN}.png",      15},
    {Family::BigTip,          "nailShape{S}_tip_pattern_{NN}.png",          15},
    {Family::BigSticker,      "level_2_sticker_{NN}.png",                   15},
};
// clang-format on

// One blank: what it is called in a rule, which value fills it, up to what, and its digits.
struct Blank {
    const char* name;
    int PictureValues::*value;
    int last;    // 0: the family's last item
    int digits;  // 0: as it is
};
// clang-format off
constexpr Blank kBlanks[] = {
    {"F",  &PictureValues::finger, kFingerCount, 0},
    {"S",  &PictureValues::shape,  kShapeCount,  0},
    {"K",  &PictureValues::skin,   kSkinCount,   0},
    {"N",  &PictureValues::item,   0,            0},
    {"NN", &PictureValues::item,   0,            2},
};
// clang-format on

const Blank* blankNamed(const char* name, size_t length) {
    // The name points into the middle of the rule and ends at a brace, not at a null, so the
    // length is compared too. It also keeps N from matching NN.
    for (const Blank& blank : kBlanks)
        if (std::strlen(blank.name) == length && std::strncmp(blank.name, name, length) == 0)
            return &blank;
    return nullptr;
}

// The text a blank is filled with, or none when its value is out of range.
std::optional<std::string> fill(const Blank& blank, const PictureValues& values) {
    const int value = values.*blank.value;
    // Item blanks have no limit of their own and take the family's: salon background 9 passes, 10
    // gives none. A limit left at 0 refuses every item.
    const int last = blank.last != 0 ? blank.last : values.lastItem;
    if (value < 1 || value > last) return std::nullopt;
    char text[16];
    // The width comes from the blank: with two digits 4 becomes 04 and 15 stays 15, while width 0
    // adds no padding.
    std::snprintf(text, sizeof text, "%0*d", blank.digits, value);
    return std::string(text);
}

// The values come in by copy, so the family's limit can be written into them without touching the
// caller's.
std::optional<std::string> named(Family family, PictureValues values) {
    for (const NamingRule& rule : kNamingRules) {
        if (rule.family != family) continue;
        values.lastItem = rule.lastItem;
        return pictureByRule(rule.rule, values);
    }
    return std::nullopt;
}

}  // namespace

// For finger 2, shape 3 and polish 4, the hand polish rule gives hand_2_nailShape3_polish_04.png.
// An unknown blank gives no name at all, never a partial one.
std::optional<std::string> pictureByRule(const char* rule, const PictureValues& values) {
    std::string name;
    for (const char* at = rule; *at;) {
        // An opening brace with no closing one after it is copied as ordinary text.
        const char* close = *at == '{' ? std::strchr(at, '}') : nullptr;
        if (!close) {
            name += *at++;
            continue;
        }
        const Blank* blank = blankNamed(at + 1, static_cast<size_t>(close - at - 1));
        if (!blank) return std::nullopt;
        std::optional<std::string> text = fill(*blank, values);
        if (!text) return std::nullopt;
        name += *text;
        at = close + 1;
    }
    return name;
}

std::optional<std::string> salonBackgroundPicture(int background) {
    // The order is finger, shape, skin, item. Zero marks a value the rule does not use; as it is
    // below every range, a rule that did ask for it would give no name.
    return named(Family::SalonBackground, {0, 0, 0, background});
}
std::optional<std::string> handPicture(int skin) {
    return named(Family::Hand, {0, 0, skin, 0});
}
std::optional<std::string> handNailPicture(int finger, int shape) {
    return named(Family::HandNail, {finger, shape, 0, 0});
}
std::optional<std::string> handPolishPicture(int finger, int shape, int polish) {
    return named(Family::HandPolish, {finger, shape, 0, polish});
}
std::optional<std::string> handPatternPicture(int finger, int shape, int stamp) {
    return named(Family::HandPattern, {finger, shape, 0, stamp});
}
std::optional<std::string> handTipPicture(int finger, int shape, int tip) {
    return named(Family::HandTip, {finger, shape, 0, tip});
}
std::optional<std::string> handStickerPicture(int finger, int sticker) {
    return named(Family::HandSticker, {finger, 0, 0, sticker});
}
std::optional<std::string> bigFingerPicture(int skin) {
    // The skin goes in as the item, because this rule numbers its pictures with two digits: skin 3
    // gives level_2_big_finger_03.png, whereas handPicture(3) gives hand3.png.
    return named(Family::BigFinger, {0, 0, 0, skin});
}
std::optional<std::string> bigNailPicture(int shape) {
    // The shape is passed as the item here and for the overlay, so the row's limit of 5 checks it.
    return named(Family::BigNail, {0, 0, 0, shape});
}
std::optional<std::string> overlayPicture(int shape) {
    return named(Family::Overlay, {0, 0, 0, shape});
}
std::optional<std::string> bigPolishPicture(int shape, int polish) {
    return named(Family::BigPolish, {0, shape, 0, polish});
}
std::optional<std::string> bigPatternPicture(int shape, int stamp) {
    return named(Family::BigPattern, {0, shape, 0, stamp});
}
std::optional<std::string> bigTipPicture(int shape, int tip) {
    return named(Family::BigTip, {0, shape, 0, tip});
}
std::optional<std::string> bigStickerPicture(int sticker) {
    return named(Family::BigSticker, {0, 0, 0, sticker});
}

bool takePicture(engine::Sprite* sprite, const std::optional<std::string>& picture) {
    if (!picture) return false;
    sprite->setPicture(*picture);
    return true;
}

// Without a picture the visibility stays as it was too: a hidden sprite is not shown with an old
// picture, and a visible one is not hidden.
void showPicture(engine::Sprite* sprite, const std::optional<std::string>& picture) {
    if (takePicture(sprite, picture)) sprite->setVisible(true);
}

}  // namespace game
