// The hand and the close-up stay clear of everything a child can touch: no drawn pixel of any
// picture that the hand, its nails and their layers or the close-up can show, where its sprite
// stands, lies inside the box of a button, a tool, an arrow or a thumbnail where that one is
// shown. A child who taps the hand, the thumb included, never taps a way out.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/app.h"
#include "level2/nail_shop_fixture.h"
#include "levels/level2/nail_pictures.h"

namespace level2_test {
namespace {

using Picture = std::optional<std::string>;

// A family of layers: its sprites (one, or one per finger) and every picture each can show.
struct LayerFamily {
    const char* name;
    int sprites;   // 1: the sprite called `name`; 5: `name`[1] ... `name`[5]
    bool byShape;  // whether its pictures come in one set per nail shape
    int values;    // its pictures are picture(finger, shape, value) for every value from 1
    std::function<Picture(int finger, int shape, int value)> picture;
};

void PrintTo(const LayerFamily& f, std::ostream* os) {
    *os << f.name;
}

// clang-format off
const LayerFamily kFamilies[] = {
    {"hand",         1, false, 5,  [](int, int, int k) { return game::handPicture(k); }},
    {"nailShapes",   5, true,  1,  [](int f, int s, int) { return game::handNailPicture(f, s); }},
    {"nailPolish",   5, true,  6,  [](int f, int s, int v) { return game::handPolishPicture(f, s, v); }},
    {"nailPatterns", 5, true,  15, [](int f, int s, int v) { return game::handPatternPicture(f, s, v); }},
    {"nailTips",     5, true,  15, [](int f, int s, int v) { return game::handTipPicture(f, s, v); }},
    {"nailStickers", 5, false, 15, [](int f, int, int v) { return game::handStickerPicture(f, v); }},
    {"bigFinger",    1, false, 5,  [](int, int, int k) { return game::bigFingerPicture(k); }},
    {"bigNail",      1, true,  1,  [](int, int s, int) { return game::bigNailPicture(s); }},
    {"nailOverlay",  1, true,  1,  [](int, int s, int) { return game::overlayPicture(s); }},
    {"bigPolish",    1, true,  6,  [](int, int s, int v) { return game::bigPolishPicture(s, v); }},
    {"bigPattern",   1, true,  15, [](int, int s, int v) { return game::bigPatternPicture(s, v); }},
    {"bigTip",       1, true,  15, [](int, int s, int v) { return game::bigTipPicture(s, v); }},
    {"bigSticker",   1, false, 15, [](int, int, int v) { return game::bigStickerPicture(v); }},
};
// clang-format on

// A box in design units.
struct Box {
    std::string what;
    float minX, minY, maxX, maxY;
};

class HandReachTest : public NailShopTest, public ::testing::WithParamInterface<LayerFamily> {
  protected:
    // A sprite's box with its own picture, standing at a design point.
    Box boxAt(const std::string& name, Vec2 at) const {
        const engine::Size size = sprite(name)->contentSize();
        return {name, at.x - size.width / 2, at.y - size.height / 2, at.x + size.width / 2,
                at.y + size.height / 2};
    }
    // Everything a touch acts on, each where it stands while it can be touched.
    std::vector<Box> touchables() const {
        std::vector<Box> boxes = {
            boxAt("homeButton", kHomeButton),         boxAt("restartButton", kRestartButton),
            boxAt("nextButton", kNextButton),         boxAt("applyAllButton", kApplyAllButton),
            boxAt("applyOneButton", kApplyOneButton), boxAt("toolUpArrow", kToolUpArrow),
            boxAt("toolDownArrow", kToolDownArrow),   boxAt("itemsUpArrow", kItemsUpArrow),
            boxAt("itemsDownArrow", kItemsDownArrow),
        };
        for (int category = 1; category <= 8; ++category)
            boxes.push_back(boxAt(kToolNames[category - 1], toolPoint(category)));
        const std::pair<int, const char*> thumbs[] = {
            {1, "backgroundThumbs"}, {2, "skinThumbs"}, {3, "shapeThumbs"},  {5, "polishThumbs"},
            {6, "stampThumbs"},      {7, "tipThumbs"},  {8, "stickerThumbs"}};
        for (const auto& [category, family] : thumbs)
            for (int n = 1; session.find(numbered(family, n)); ++n)
                boxes.push_back(boxAt(numbered(family, n), thumbPoint(category, n)));
        return boxes;
    }
    // Where a drawn pixel of `picture`, shown by the sprite at `at`, lies inside a box.
    std::vector<std::string> reaches(const std::string& picture, Vec2 at,
                                     const std::vector<Box>& boxes) const {
        engine::ImagePtr image = engine::App::get().assets().picture(picture);
        EXPECT_FALSE(image->empty()) << picture;
        const float left = at.x - image->width() / 2.0f;
        const float top = at.y + image->height() / 2.0f;
        std::vector<std::string> found;
        for (const Box& box : boxes) {
            if (left >= box.maxX || left + image->width() <= box.minX || top <= box.minY ||
                top - image->height() >= box.maxY)
                continue;
            const std::vector<uint8_t>& rgba = image->pixels();
            for (int row = 0; row < image->height(); ++row)
                for (int col = 0; col < image->width(); ++col) {
                    const float x = left + col, y = top - row - 1;
                    const bool inside =
                        x < box.maxX && x + 1 > box.minX && y < box.maxY && y + 1 > box.minY;
                    const uint8_t alpha =
                        rgba[(static_cast<size_t>(row) * image->width() + col) * 4 + 3];
                    if (inside && alpha > 0) {
                        found.push_back(picture + " at (" + std::to_string(x) + ", " +
                                        std::to_string(y) + ") in " + box.what);
                        row = image->height();
                        break;
                    }
                }
        }
        return found;
    }
};

TEST_P(HandReachTest, NoPictureOfTheLayerReachesIntoAnythingTouchable) {
    const LayerFamily& family = GetParam();
    const std::vector<Box> boxes = touchables();
    std::vector<std::string> found;
    int pictures = 0;
    for (int f = 1; f <= family.sprites; ++f) {
        const std::string name = family.sprites == 1 ? family.name : numbered(family.name, f);
        const Vec2 at = designPosition(name);
        for (int shape = 1; shape <= (family.byShape ? 5 : 1); ++shape)
            for (int value = 1; value <= family.values; ++value) {
                const Picture picture = family.picture(f, shape, value);
                ASSERT_TRUE(picture.has_value()) << name << " " << shape << " " << value;
                ++pictures;
                for (const std::string& reach : reaches(*picture, at, boxes))
                    found.push_back(reach);
            }
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(found, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Layers, HandReachTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level2_test
