// Level 5's entry, its scene (the girl in her first outfit, the category panel, the column) and
// the order in which a touch is tried on the panel.
#include "levels/level5/level_screen_5.h"

#include "app/screen_factory.h"
#include "levels/kit/two_page_panel.h"
#include "levels/level5/entry.h"
#include "levels/level5/wardrobe.h"

namespace game {

using L = LevelScreen_5;

const LevelEntry kDressUpLevel = {5,
                                  &createScreenScene<L>,
                                  FrameSettings{940.0f, false},
                                  0,
                                  {"level_5_decoratin-house.png", {876.401794f, 410.955963f}}};

bool LevelScreen_5::init() {
    if (!initLayer()) return false;

    categoryPage = 1;
    for (const WardrobeCategory& c : wardrobe())
        this->*c.counter = 1;

    storeDesignScale();
    listenForTouches();
    // In building order. The girl is dressed from the bottom up (body 6, shoes 8, bottom 10, top
    // 12, dress 15, necklace 17, glasses 18, hair 20, earrings 22, arm 25); the column (50) lies
    // over her and under the panel (110) and its buttons (113). Page 2's buttons wait below the
    // screen.
    // clang-format off
    static constexpr SpriteRow<L> kScene[] = {
        {slot<&L::background>,     "background",     "level_5_bg.png",       kViewCentre,                 0},
        {slot<&L::categoryPanel>,  "categoryPanel",  "categories_panel.png", {66.733757f, 388.992096f},   110},
        {slot<&L::pageUpButton>,   "pageUpButton",   "up_btn.png",           {65.73539f, 657.550293f},    110, kShown, kit::kDimmedArrowOpacity},
        {slot<&L::pageDownButton>, "pageDownButton", "down_btn.png",         {65.73539f, 115.44207f},     110},
        {slot<&L::hairThumb>,      "hairThumb",      "hair_thum.png",        {65.73539f, 545.693176f},    113},
        {slot<&L::topThumb>,       "topThumb",       "top_btn.png",          {65.73539f, 435.847565f},    113},
        {slot<&L::bottomThumb>,    "bottomThumb",    "Bottem_btn.png",       {65.73539f, 330.268021f},    113},
        {slot<&L::dressThumb>,     "dressThumb",     "dress_thum.png",       {65.73539f, 226.268021f},    113},
        {slot<&L::necklaceThumb>,  "necklaceThumb",  "necklace_thum.png",    {65.73539f, -545.693176f},   113},
        {slot<&L::earringThumb>,   "earringThumb",   "earring_btn.png",      {65.73539f, -435.847565f},   113},
        {slot<&L::shoesThumb>,     "shoesThumb",     "Shoes_btn.png",        {65.73539f, -330.268021f},   113},
        {slot<&L::glassesThumb>,   "glassesThumb",   "goggles_thum.png",     {65.73539f, -226.268021f},   113},
        {slot<&L::girl>,           "girl",           "character_1.png",      {453.098145f, 338.075867f},  6},
        {slot<&L::girlHand>,       "girlHand",       "character_1_hand.png", {453.098145f, 338.075867f},  25},
        {slot<&L::hairSprite>,     "hairSprite",     "Hair05.png",           {497.025909f, 569.694824f},  20},
        {slot<&L::glassesSprite>,  "glassesSprite",  "Glasses_03.png",       {484.047241f, 597.648804f},  18},
        {slot<&L::bottomSprite>,   "bottomSprite",   "Bouttem07.png",        {502.01767f, 266.194122f},   10},
        {slot<&L::topSprite>,      "topSprite",      "Top01.png",            {483.048859f, 462.870575f},  12},
        {slot<&L::dressSprite>,    "dressSprite",    "dress04.png",          {495.029175f, 401.970764f},  15,  kHidden},
        {slot<&L::earringSprite>,  "earringSprite",  "earring_01.png",       {486.043976f, 567.69812f},   22},
        {slot<&L::necklaceSprite>, "necklaceSprite", "Necklace03.png",       {483.048859f, 521.773682f},  17},
        {slot<&L::shoesSprite>,    "shoesSprite",    "Shoes05.png",          {485.045593f, 82.496269f},   8},
    };
    // clang-format on
    build(kScene);
    buildColumn(kDressUpLevel);
    return true;
}

// What a touch that begins does, in order; every row that hits acts, none stops the others.
const TouchTable<L>& LevelScreen_5::touchTable() {
    static const TouchTable<L> table = {{
        {nullptr, &L::pageDownButton, &L::pageDown},
        {nullptr, &L::pageUpButton, &L::pageUp},
        {nullptr, nullptr, &L::tapWardrobe},
    }};
    return table;
}

}  // namespace game
