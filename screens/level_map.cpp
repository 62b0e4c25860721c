#include "screens/level_map.h"

#include <string>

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
};
// clang-format on

// The houses stand over the background with the buttons.
constexpr int kHouseZ = 2;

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
    addHouses();
}

void LevelScreen::addHouses() {
    for (const PlacedHouse& placed : mapHouses()) {
        const std::string name = "level" + std::to_string(levelNumber(placed.level)) + "House";
        engine::Sprite* sprite = addSprite(name, placed.house.picture, placed.house.point, kHouseZ);
        houses.push_back({placed.level, sprite});
        pulseHouse(sprite);
    }
}

engine::Sprite* LevelScreen::house(int level) const {
    for (const House& h : houses)
        if (levelNumber(h.level) == level) return h.sprite;
    return nullptr;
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

void LevelScreen::checkTouchRows() const {
    checkTouchRowsOf(*this, kChecks);
}

void LevelScreen::openHome() {
    open(homeButton, ScreenId::Home);
}

void LevelScreen::tapHouses() {
    for (const House& h : houses)
        if (touchOn(h.sprite)) open(h.sprite, h.level);
}

// A level the game does not have yet changes nothing; the tap is still heard and seen.
void LevelScreen::open(engine::Sprite* button, ScreenId target) {
    clickedSound();
    runPressAnimation(button);
    changeScreen(target);
}

}  // namespace game
