#include "levels/level4/lounge_categories.h"

#include <string>

#include "app/sprite_rows.h"

namespace game {
namespace {

// "umbrellas_thumb_0.png" ... "umbrellas_thumb_7.png": thumbnail k uses the file number k - 1.
std::vector<std::string> numbered(const char* stem) {
    std::vector<std::string> pictures;
    for (int n = 0; n < kMostThumbs; ++n)
        pictures.push_back(stem + std::to_string(n) + ".png");
    return pictures;
}

// Eight thumbnails on three pages; the third page has two, a little apart.
// clang-format off
const std::vector<ThumbSpot> kThreePages = {
    {1, 507.0f}, {1, 388.0f}, {1, 270.0f},
    {2, 507.0f}, {2, 388.0f}, {2, 270.0f},
    {3, 490.0f}, {3, 348.0f},
};
// The center pieces' eighth thumbnail stands further left.
const std::vector<ThumbSpot> kCenterPieceSpots = {
    {1, 507.0f}, {1, 388.0f}, {1, 270.0f},
    {2, 507.0f}, {2, 388.0f}, {2, 270.0f},
    {3, 490.0f}, {3, 348.0f, 165.0f},
};
// The decorations' five on two pages.
const std::vector<ThumbSpot> kTwoPages = {
    {1, 507.0f}, {1, 388.0f}, {1, 270.0f},
    {2, 490.0f}, {2, 348.0f},
};
// clang-format on

// The decorations' files are not in thumbnail order: the first thumbnail is the unnumbered one
// and puts decoration 1 in place, the second puts decoration 0.
const std::vector<std::string> kDecorationThumbs = {
    "decorations_front_thumb_.png",  "decorations_front_thumb_0.png",
    "decorations_front_thumb_2.png", "decorations_front_thumb_3.png",
    "decorations_front_thumb_4.png",
};
const std::vector<std::string> kDecorationItems = {
    "level_4_decorations_front_1.png", "level_4_decorations_front_0.png",
    "level_4_decorations_front_2.png", "level_4_decorations_front_3.png",
    "level_4_decorations_front_4.png",
};

}  // namespace

const std::vector<LoungeCategory>& loungeCategories() {
    // Chair thumbnail 6 changes the chairs but keeps the desk in.
    // clang-format off
    static const std::vector<LoungeCategory> categories = {
        {1, "umbrellas_panel.png",    1, {65.73539f, 535.693176f}, "umbrellas_5.png",                 kShown,  {528.024261f, 608.630798f}, 4,  numbered("umbrellas_thumb_"),    numbered("umbrellas_"),    kThreePages,       {"Show_Umbrella1", "Show_Umbrella2", "Show_Umbrella3"}, "remove_Umbrella",    0},
        {2, "chairs_panel.png",       1, {65.73539f, 388.847565f}, "chairs_7.png",                    kShown,  {518.040649f, 525.76709f},  4,  numbered("chairs_thumb_"),       numbered("chairs_"),       kThreePages,       {"Show_Chair1", "Show_Chair2", "Show_Chair3"}, "remove_Chair",       6},
        {3, "decorations_panel.png",  1, {65.73539f, 241.268021f}, "level_4_decorations_front_0.png", kHidden, {556.927368f, 315.113617f}, 9,  kDecorationThumbs,                kDecorationItems,          kTwoPages,         {"Show_Decoration1", "Show_Decoration2", nullptr}, "remove_Decoration",  0},
        {4, "drinks_panel.png",       2, {65.73539f, 535.693176f}, "drinks_0.png",                    kHidden, {477.058716f, 558.712952f}, 10, numbered("drinks_thumb_"),       numbered("drinks_"),       kThreePages,       {"Show_Drink1", "Show_Drink2", "Show_Drink3"}, "remove_Drink",       0},
        {5, "foodStands_panel.png",   2, {65.73539f, 388.847565f}, "foodStands_3.png",                kHidden, {933.308167f, 544.712952f}, 10, numbered("foodStands_thumb_"),   numbered("foodStands_"),   kThreePages,       {"Show_FoodStand1", "Show_FoodStand2", "Show_FoodStand3"}, "remove_FoodStand",   0},
        {6, "centerPieces_panel.png", 2, {65.73539f, 241.268021f}, "centerPieces_4.png",              kHidden, {548.940491f, 298.14151f},  10, numbered("centerPieces_thumb_"), numbered("centerPieces_"), kCenterPieceSpots, {"Show_CenterPiece1", "Show_CenterPiece2", "Show_CenterPiece3"}, "remove_CenterPiece", 0},
    };
    // clang-format on
    return categories;
}

const LoungeCategory& loungeCategory(int number) {
    return loungeCategories().at(static_cast<size_t>(number - 1));
}

int thumbCount(const LoungeCategory& category) {
    return static_cast<int>(category.spots.size());
}

int lastThumbPage(const LoungeCategory& category) {
    return category.spots.back().page;
}

}  // namespace game
