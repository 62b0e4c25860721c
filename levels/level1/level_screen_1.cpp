// Level 1's build step, and where every touch goes: one table of checks for a touch that begins,
// joined from the tasks in the game's order, and the held tool's branch for its moves and end.
#include "levels/level1/level_screen_1.h"

#include "levels/level1/entry.h"

#include "app/screen_factory.h"
#include "levels/kit/sounds.h"

namespace game {

using L = LevelScreen_1;

const LevelEntry kPoolRepairLevel = {1, &LevelScreen_1::createScene, FrameSettings{70.0f, true}, 3};

std::unique_ptr<engine::Scene> LevelScreen_1::createScene() {
    return createScreenScene<LevelScreen_1>();
}

std::unique_ptr<LevelScreen_1> LevelScreen_1::create() {
    return createScreen<LevelScreen_1>();
}

bool LevelScreen_1::init() {
    if (!initLayer()) return false;

    chairTapEnabled = true;

    storeDesignScale();
    listenForTouches();
    buildPoolside(Poolside::ChairAndBackdrop);
    buildChairPopup();
    buildPoolside(Poolside::PoolWall);
    buildPoolPopup();
    buildPoolside(Poolside::Speakers);
    buildSpeakerPopup();
    buildPoolside(Poolside::Hose);
    buildColumn(kPoolRepairLevel);
    return true;
}

const TouchChecks<L>& LevelScreen_1::touchChecks() {
    static const TouchChecks<L> checks =
        joinRows<TouchCheck<L>>({chairChecks(), poolChecks(), speakerChecks(), hoseChecks()});
    return checks;
}

const ToolBranches<L>& LevelScreen_1::toolBranches() {
    static const ToolBranches<L> branches =
        joinRows<ToolBranch<L>>({chairTools(), poolTools(), speakerTools()});
    return branches;
}

bool LevelScreen_1::onTouchBegan() {
    runTouchChecks(*this, touchChecks());
    return true;
}

void LevelScreen_1::onTouchMoved() {
    driveHeldTool(*this, &L::activeTool, toolBranches(), ToolPhase::Moved);
}

void LevelScreen_1::onTouchEnded() {
    driveHeldTool(*this, &L::activeTool, toolBranches(), ToolPhase::Ended);
}

void LevelScreen_1::schedule(const char* name, float delay, Callback callback) {
    scheduleOnce(name, delay, [this, callback](float elapsed) { (this->*callback)(elapsed); });
}

void LevelScreen_1::startScrubSound() {
    kit::startRubbing(scrubSoundOn, scrubSoundId);
}

void LevelScreen_1::stopScrubSound() {
    kit::stopRubbing(scrubSoundOn, scrubSoundId);
}

void LevelScreen_1::setShown(std::initializer_list<engine::Node*> nodes, bool shown) {
    for (engine::Node* node : nodes)
        node->setVisible(shown);
}

engine::Sprite* LevelScreen_1::addItem(const char* array, int number, const char* picture,
                                       engine::Vec2 point, int z, int opacity, PointIn pointIn) {
    const std::string name = std::string(array) + "[" + std::to_string(number) + "]";
    return addSpriteOf(*this, name.c_str(), picture, point, z, kShown, opacity, 1.0f, {0.5f, 0.5f},
                       pointIn);
}

}  // namespace game
