// Level 5's scene: the girl in her first outfit, the category panel, the column; and the order
// in which a touch is tried on the panel.
#include "levels/level5/level_screen_5.h"

#include "app/screen_factory.h"
#include "levels/level5/wardrobe.h"

namespace game {
namespace {

using L = LevelScreen_5;

struct SceneSprite {
    engine::Sprite* L::*member;
    const char* name;
    const char* image;
    engine::Vec2 point;  // design point
    int z;
    bool visible = true;
    int opacity = 255;
};

constexpr bool kHidden = false;
// The centre of the view, where the background stands, as a design point.
constexpr engine::Vec2 kViewCentre{kDesignWidth / 2.0f, kDesignHeight / 2.0f};

// In building order. The girl is dressed from the bottom up (body 6, shoes 8, bottom 10, top 12,
// dress 15, necklace 17, glasses 18, hair 20, earrings 22, arm 25); the column (50) lies over
// her and under the panel (110) and its buttons (113). Page 2's buttons wait below the screen.
constexpr SceneSprite kSceneSprites[] = {
    {&L::background, "background", "level_5_bg.png", kViewCentre, 0},
    {&L::categoryPanel, "categoryPanel", "categories_panel.png", {66.733757f, 388.992096f}, 110},
    {&L::pageUpButton,
     "pageUpButton",
     "up_btn.png",
     {65.73539f, 657.550293f},
     110,
     true,
     kDimmedArrowOpacity},
    {&L::pageDownButton, "pageDownButton", "down_btn.png", {65.73539f, 115.44207f}, 110},
    {&L::hairThumb, "hairThumb", "hair_thum.png", {65.73539f, 545.693176f}, 113},
    {&L::topThumb, "topThumb", "top_btn.png", {65.73539f, 435.847565f}, 113},
    {&L::bottomThumb, "bottomThumb", "Bottem_btn.png", {65.73539f, 330.268021f}, 113},
    {&L::dressThumb, "dressThumb", "dress_thum.png", {65.73539f, 226.268021f}, 113},
    {&L::necklaceThumb, "necklaceThumb", "necklace_thum.png", {65.73539f, -545.693176f}, 113},
    {&L::earringThumb, "earringThumb", "earring_btn.png", {65.73539f, -435.847565f}, 113},
    {&L::shoesThumb, "shoesThumb", "Shoes_btn.png", {65.73539f, -330.268021f}, 113},
    {&L::glassesThumb, "glassesThumb", "goggles_thum.png", {65.73539f, -226.268021f}, 113},
    {&L::girl, "girl", "character_1.png", {453.098145f, 338.075867f}, 6},
    {&L::girlHand, "girlHand", "character_1_hand.png", {453.098145f, 338.075867f}, 25},
    {&L::hairSprite, "hairSprite", "Hair05.png", {497.025909f, 569.694824f}, 20},
    {&L::glassesSprite, "glassesSprite", "Glasses_03.png", {484.047241f, 597.648804f}, 18},
    {&L::bottomSprite, "bottomSprite", "Bouttem07.png", {502.01767f, 266.194122f}, 10},
    {&L::topSprite, "topSprite", "Top01.png", {483.048859f, 462.870575f}, 12},
    {&L::dressSprite, "dressSprite", "dress04.png", {495.029175f, 401.970764f}, 15, kHidden},
    {&L::earringSprite, "earringSprite", "earring_01.png", {486.043976f, 567.69812f}, 22},
    {&L::necklaceSprite, "necklaceSprite", "Necklace03.png", {483.048859f, 521.773682f}, 17},
    {&L::shoesSprite, "shoesSprite", "Shoes05.png", {485.045593f, 82.496269f}, 8},
};

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen_5::createScene() {
    return createScreenScene<LevelScreen_5>();
}

std::unique_ptr<LevelScreen_5> LevelScreen_5::create() {
    return createScreen<LevelScreen_5>();
}

bool LevelScreen_5::init() {
    if (!initLayer()) return false;

    categoryPage = 1;
    for (const WardrobeCategory& c : wardrobeCategories())
        this->*c.counter = 1;

    storeDesignScale();
    listenForTouches();
    buildScene();
    if (const FrameSettings* frame = levelFrameSettings(ScreenId::Level5)) buildColumn(*frame);
    return true;
}

void LevelScreen_5::buildScene() {
    for (const SceneSprite& row : kSceneSprites) {
        engine::Sprite* sprite = addSprite(row.name, row.image, row.point, row.z);
        sprite->setVisible(row.visible);
        sprite->setOpacity(row.opacity);
        this->*row.member = sprite;
    }
}

// Every check that hits acts; none stops the others.
bool LevelScreen_5::onTouchBegan() {
    if (touchOn(pageDownButton)) pageDown();
    if (touchOn(pageUpButton)) pageUp();
    for (const WardrobeCategory& c : wardrobeCategories())
        if (touchOn(this->*c.thumb)) tapCategory(c);
    return true;
}

}  // namespace game
