// The water, the last task: once the speaker popup has closed the warning sign leaves the empty
// pool and the hose panel comes into view; one touch on it fills the pool, and a second after the
// water has settled the level is complete.
#include <cstdio>
#include <string>
#include <vector>

#include "levels/kit/bursts.h"
#include "levels/level1/level_screen_1.h"

namespace game {
namespace {

using engine::Vec2;

constexpr Vec2 kWaterPoint{553.93f, 283.17f};
constexpr int kWaterFillingZ = 200;
constexpr int kFilledWaterZ = 202;
constexpr Vec2 kShowerPoint{829, 300};
constexpr int kShowerZ = 203;
constexpr Vec2 kGone{2000, 2000};  // screen units

// The filling: eight frames of 0.4 s, played twice over and again until the water settles, which
// cuts it during its seventh frame; the last frame then stands for good.
constexpr int kWaterFrames = 8;
constexpr float kWaterFrameSeconds = 0.4f;
constexpr int kWaterLoops = 2;
constexpr float kFillingSeconds = 2.5f;
constexpr float kSettleSeconds = 1.0f;

std::vector<std::string> waterFrames() {
    std::vector<std::string> frames;
    for (int k = 1; k <= kWaterFrames; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "waterFilled_0%d.png", k);
        frames.emplace_back(name);
    }
    return frames;
}

}  // namespace

using L = LevelScreen_1;

TouchChecks<L> LevelScreen_1::hoseChecks() {
    return {
        {&L::hoseEnabled, &L::hosePanel, &L::tapHose},
    };
}

void LevelScreen_1::WarningHide(float) {
    warningSign->runAction(engine::act::moveTo(0.5f, designPoint(2000, 454.88f)));
}

void LevelScreen_1::HoseToolShow(float) {
    hosePanel->setPosition(designPoint(926.30f, 350.88f));
}

void LevelScreen_1::ShowHoseHand(float) {
    hoseHand->setVisible(true);
    hoseEnabled = true;
}

// The hose answers one touch only.
void LevelScreen_1::tapHose() {
    clickedSound();
    hoseHand->setVisible(false);
    hosePanel->setPicture("hose_tool.png");

    waterFilling = addSprite("waterFilling", "waterFilled_01.png", kWaterPoint, kWaterFillingZ);
    waterFilling->runAction(engine::act::repeatForever(
        engine::act::animate({waterFrames(), kWaterFrameSeconds, kWaterLoops})));
    shower = kit::keptEmitter(*this, "shower", "water_Shower.plist", kShowerPoint, kShowerZ,
                              designScaleX);

    schedule(&L::HideWtrAnim, kFillingSeconds);
    hoseEnabled = false;
}

void LevelScreen_1::HideWtrAnim(float) {
    waterFilling->setVisible(false);
    waterFilling->setPosition(kGone);
    shower->setVisible(false);
    shower->setPosition(kGone);
    filledWater = addSprite("filledWater", "waterFilled_08.png", kWaterPoint, kFilledWaterZ);
    scheduleLevelCompleted(kSettleSeconds);
    hosePanel->runAction(engine::act::moveTo(0.5f, designPoint(2000, 350.88f)));
}

}  // namespace game
