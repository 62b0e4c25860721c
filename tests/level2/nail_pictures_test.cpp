// The nail shop's picture names: each family by its rule, numbers with two digits except where
// the rule writes them as they are, and no name at all for a value out of range.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>

#include "levels/level2/nail_pictures.h"
#include "support/game_session.h"

namespace level2_test {
namespace {

using game::PictureValues;
using Picture = std::optional<std::string>;

// Every family, called with (finger, skin or shape, value); the ones that take fewer ignore the
// rest.
const std::map<std::string, std::function<Picture(int, int, int)>> kFamilies = {
    {"salon", [](int, int, int v) { return game::salonBackgroundPicture(v); }},
    {"hand", [](int, int k, int) { return game::handPicture(k); }},
    {"nail", [](int f, int s, int) { return game::handNailPicture(f, s); }},
    {"polish", [](int f, int s, int v) { return game::handPolishPicture(f, s, v); }},
    {"pattern", [](int f, int s, int v) { return game::handPatternPicture(f, s, v); }},
    {"tip", [](int f, int s, int v) { return game::handTipPicture(f, s, v); }},
    {"sticker", [](int f, int, int v) { return game::handStickerPicture(f, v); }},
    {"bigFinger", [](int, int k, int) { return game::bigFingerPicture(k); }},
    {"bigNail", [](int, int s, int) { return game::bigNailPicture(s); }},
    {"overlay", [](int, int s, int) { return game::overlayPicture(s); }},
    {"bigPolish", [](int, int s, int v) { return game::bigPolishPicture(s, v); }},
    {"bigPattern", [](int, int s, int v) { return game::bigPatternPicture(s, v); }},
    {"bigTip", [](int, int s, int v) { return game::bigTipPicture(s, v); }},
    {"bigSticker", [](int, int, int v) { return game::bigStickerPicture(v); }},
};

// One row of the naming table. A number its family does not take is written as 0, so in a salon
// row only the value counts.
struct NameCase {
    const char* family;
    int finger;
    int skinOrShape;
    int value;
    const char* picture;  // nullptr: none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failed row would be described by its raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.family << " finger " << c.finger << " skin/shape " << c.skinOrShape << " value "
        << c.value;
}

// clang-format off
const NameCase kNames[] = {
    {"salon",      0, 0, 4,  "level_2_nail_bg_04.png"},
    {"salon",      0, 0, 9,  "level_2_nail_bg_09.png"},
    {"salon",      0, 0, 10, nullptr},
    {"salon",      0, 0, 0,  nullptr},
    {"hand",       0, 3, 0,  "hand3.png"},
    {"hand",       0, 6, 0,  nullptr},
    {"nail",       2, 4, 0,  "hand_2_nailShape4.png"},
    {"nail",       6, 4, 0,  nullptr},
    {"nail",       2, 0, 0,  nullptr},
    {"polish",     1, 3, 5,  "hand_1_nailShape3_polish_05.png"},
    {"polish",     1, 3, 7,  nullptr},
    {"pattern",    3, 2, 12, "hand_3_nailShape2_pattern_12.png"},
    {"pattern",    3, 2, 16, nullptr},
    {"tip",        4, 5, 10, "hand_4_nailShape5_tip_pattern_10.png"},
    {"tip",        4, 5, 0,  nullptr},
    {"sticker",    5, 0, 14, "hand_5_sticker14.png"},
    {"sticker",    1, 0, 10, "hand_1_sticker10.png"},
    {"sticker",    1, 0, 3,  "hand_1_sticker3.png"},
    {"sticker",    0, 0, 3,  nullptr},
    {"sticker",    1, 0, 16, nullptr},
    {"bigFinger",  0, 2, 0,  "level_2_big_finger_02.png"},
    {"bigFinger",  0, 0, 0,  nullptr},
    {"bigNail",    0, 3, 0,  "level_2_nailShape_03.png"},
    {"bigNail",    0, 6, 0,  nullptr},
    {"overlay",    0, 5, 0,  "level_2_overlay_05.png"},
    {"bigPolish",  0, 1, 1,  "level_2_nailShape1_polish_01.png"},
    {"bigPolish",  0, 2, 4,  "level_2_nailShape2_polish_04.png"},
    {"bigPolish",  0, 2, 7,  nullptr},
    {"bigPattern", 0, 4, 12, "level_2_nailShape4_pattern_12.png"},
    {"bigPattern", 0, 0, 12, nullptr},
    {"bigTip",     0, 1, 1,  "nailShape1_tip_pattern_01.png"},
    {"bigTip",     0, 3, 15, "nailShape3_tip_pattern_15.png"},
    {"bigSticker", 0, 0, 1,  "level_2_sticker_01.png"},
    {"bigSticker", 0, 0, 11, "level_2_sticker_11.png"},
    {"bigSticker", 0, 0, -1, nullptr},
};
// clang-format on

class NamingRuleTest : public ::testing::TestWithParam<NameCase> {};

// The family is a key into kFamilies, and at() throws on a key that is not there, so a misspelled
// family fails its row instead of passing unnoticed.
TEST_P(NamingRuleTest, NamesThePictureOrNoneOutOfRange) {
    const NameCase& c = GetParam();
    const Picture name = kFamilies.at(c.family)(c.finger, c.skinOrShape, c.value);
    // A null picture needs its own branch: building a std::string from a null pointer is
    // undefined.
    if (c.picture)
        EXPECT_EQ(name, Picture(c.picture));
    else
        EXPECT_EQ(name, std::nullopt);
}

// No name generator is given, so the rows are numbered from 0 and inserting one renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Families, NamingRuleTest, ::testing::ValuesIn(kNames));

// The first four values fill F, S, K and N in that order, and NN is N again with two digits: 4
// gives d4 and e04. The fifth value, 9, does not appear in the name.
TEST(PictureRule, FillsEveryBlankAndRefusesOneItDoesNotKnow) {
    EXPECT_EQ(game::pictureByRule("a{F}b{S}c{K}d{N}e{NN}.png", {1, 2, 3, 4, 9}),
              Picture("a1b2c3d4e04.png"));
    // A rule without blanks needs no values and comes back as it is.
    EXPECT_EQ(game::pictureByRule("plain.png", {}), Picture("plain.png"));
    // An unknown blank refuses the whole name rather than leaving the braces in it.
    EXPECT_EQ(game::pictureByRule("x_{Q}.png", {1, 1, 1, 1, 1}), std::nullopt);
    // A brace that is never closed is not a blank, so it stays in the name as plain text.
    EXPECT_EQ(game::pictureByRule("x_{N", {1, 1, 1, 1, 1}), Picture("x_{N"));
}

// Every name the rules can give over the whole ranges is a picture of the content pack (the
// picture cache keeps to its memory budget while it reads them all).
TEST(PictureRule, EveryNameTheRulesGiveIsInTheContentPack) {
    testing_support::GameSession session;
    // Indexed from 1: entry 1 is the last polish, entry 2 the last stamp pattern and also the last
    // tip pattern.
    const int lastItem[] = {0, 6, 15, 15};
    int asked = 0;
    // ASSERT_TRUE returns from this lambda only, so the loops go on after a missing name. That
    // name is neither dereferenced nor counted, and the total at the end falls short too.
    auto ask = [&](const Picture& name) {
        ASSERT_TRUE(name.has_value());
        // The returned picture is not looked at here. A file that could not be read shows up in
        // failedFiles at the end, which then lists all the bad names at once.
        session.app().assets().picture(*name);
        ++asked;
    };
    for (int v = 1; v <= 9; ++v)
        ask(game::salonBackgroundPicture(v));
    for (int k = 1; k <= 5; ++k) {
        ask(game::handPicture(k));
        ask(game::bigFingerPicture(k));
        ask(game::bigNailPicture(k));
        ask(game::overlayPicture(k));
    }
    // These families depend on the nail shape, the inner ones on the finger as well. One shape
    // asks for 6 + 30 close-up names and 5 * (1 + 6 + 30) = 185 hand names, 221 in all.
    for (int s = 1; s <= 5; ++s) {
        for (int v = 1; v <= lastItem[1]; ++v)
            ask(game::bigPolishPicture(s, v));
        for (int v = 1; v <= lastItem[2]; ++v) {
            ask(game::bigPatternPicture(s, v));
            ask(game::bigTipPicture(s, v));
        }
        for (int f = 1; f <= 5; ++f) {
            ask(game::handNailPicture(f, s));
            for (int v = 1; v <= lastItem[1]; ++v)
                ask(game::handPolishPicture(f, s, v));
            for (int v = 1; v <= lastItem[2]; ++v) {
                ask(game::handPatternPicture(f, s, v));
                ask(game::handTipPicture(f, s, v));
            }
        }
    }
    // Stickers do not depend on the nail shape. Inside the shape loop each would be asked for five
    // times and the total would be wrong.
    for (int v = 1; v <= 15; ++v) {
        ask(game::bigStickerPicture(v));
        for (int f = 1; f <= 5; ++f)
            ask(game::handStickerPicture(f, v));
    }
    // 9 backgrounds, 5 * 4 = 20 for skins and bare nails, 5 * 221 = 1105 for the shapes and 15 * 6
    // = 90 stickers make 1224. A change to a range or a family must change this number as well.
    EXPECT_EQ(asked, 1224);
    EXPECT_EQ(session.app().assets().failedFiles(), std::vector<std::string>{});
    EXPECT_LE(session.app().assets().pictureBytes(), session.app().assets().pictureBudget());
}

}  // namespace
}  // namespace level2_test
