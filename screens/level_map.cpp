#include "screens/level_map.h"

#include "app/ad_call_jni.h"
#include "app/screen_factory.h"
#include "app/sprite_rows.h"
#include "app/touch_table.h"

namespace game {
namespace {

using L = LevelScreen;

// In building order: later rows are drawn over earlier ones where they overlap.
// clang-format off
constexpr SpriteRow<L> kMapSprites[] = {
    {slot<&L::background>,  "background",  "levelscreen_bg.png",          kViewCentre,                0},
    {slot<&L::homeButton>,  "homeButton",  "home.png",                    {96.0f, 636.0f},            2},
    {slot<&L::extraSprite>, "extraSprite", "extra.png",                   {843.455994f, 623.60614f},  2},
    {slot<&L::level1House>, "level1House", "level_1_house_fixPool.png",   {266.402008f, 228.253235f}, 2},
    {slot<&L::level3House>, "level3House", "level_3_house_pool.png",      {450.103058f, 464.870575f}, 2},
    {slot<&L::level4House>, "level4House", "level_4_house_loungePool.png", {605.846863f, 657.550293f}, 2},
    {slot<&L::level2House>, "level2House", "level_2_house_nailShop.png",  {146.602356f, 419.941162f}, 2},
    {slot<&L::level5House>, "level5House", "level_5_decoratin-house.png", {876.401794f, 410.955963f}, 2},
};
// clang-format on

// The houses, which pulse, in the order a touch tries them after the home button, and the level
// each opens.
struct House {
    engine::Sprite* L::*house;
    ScreenId level;
};
constexpr House kHouses[] = {
    {&L::level1House, ScreenId::Level1}, {&L::level3House, ScreenId::Level3},
    {&L::level4House, ScreenId::Level4}, {&L::level2House, ScreenId::Level2},
    {&L::level5House, ScreenId::Level5},
};

// The checks of a touch, in order; each that hits acts.
const TouchChecks<L> kChecks = {
    {nullptr, &L::homeButton, &L::openHome},
    {nullptr, nullptr, &L::tapHouses},
};

// A second at the design scale (so the first second shows no change), then a second swelling
// to 1.04 times it: a 2 s rhythm.
constexpr float kPulseSeconds = 1.0f;
constexpr float kPulseScale = 1.04f;

}  // namespace

std::unique_ptr<engine::Scene> LevelScreen::createScene() {
    return createScreenScene<LevelScreen>();
}

std::unique_ptr<LevelScreen> LevelScreen::create() {
    return createScreen<LevelScreen>();
}

bool LevelScreen::init() {
    if (!initLayer()) return false;
    AdCall_Jni::showFullScreenAd();
    storeDesignScale();
    listenForTouches();
    addSprites();
    return true;
}

void LevelScreen::addSprites() {
    buildSprites(*this, kMapSprites);
    for (const House& h : kHouses)
        pulseHouse(this->*h.house);
}

void LevelScreen::pulseHouse(engine::Sprite* house) {
    house->runAction(engine::act::repeatForever(
        engine::act::sequence(engine::act::scaleTo(kPulseSeconds, designScaleX, designScaleY),
                              engine::act::scaleTo(kPulseSeconds, kPulseScale * designScaleX,
                                                   kPulseScale * designScaleY))));
}

bool LevelScreen::onTouchBegan() {
    runTouchChecks(*this, kChecks);
    return true;
}

void LevelScreen::openHome() {
    open(homeButton, ScreenId::Home);
}

void LevelScreen::tapHouses() {
    for (const House& h : kHouses)
        if (touchOn(this->*h.house)) open(this->*h.house, h.level);
}

// A level the game does not have yet changes nothing; the tap is still heard and seen.
void LevelScreen::open(engine::Sprite* button, ScreenId target) {
    clickedSound();
    runPressAnimation(button);
    changeScreen(target);
}

}  // namespace game
