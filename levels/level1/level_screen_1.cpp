// Level 1's build step, and where every touch goes: one table of checks for a touch that begins,
// joined from the tasks in the game's order, and the held tool's branch for its moves and end.
#include "levels/level1/level_screen_1.h"

#include "app/screen_factory.h"
#include "levels/kit/sounds.h"

namespace game {

using L = LevelScreen_1;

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
    if (const FrameSettings* frame = levelFrameSettings(ScreenId::Level1)) buildColumn(*frame);
    return true;
}

const kit::TouchChecks<L>& LevelScreen_1::touchChecks() {
    static const kit::TouchChecks<L> checks =
        kit::joinChecks<L>({chairChecks(), poolChecks(), speakerChecks(), hoseChecks()});
    return checks;
}

const kit::ToolBranches<L>& LevelScreen_1::toolBranches() {
    static const kit::ToolBranches<L> branches =
        kit::joinBranches<L>({chairTools(), poolTools(), speakerTools()});
    return branches;
}

bool LevelScreen_1::onTouchBegan() {
    kit::runTouchChecks(*this, touchChecks());
    return true;
}

void LevelScreen_1::onTouchMoved() {
    kit::driveHeldTool(*this, &L::activeTool, toolBranches(), kit::ToolPhase::Moved);
}

void LevelScreen_1::onTouchEnded() {
    kit::driveHeldTool(*this, &L::activeTool, toolBranches(), kit::ToolPhase::Ended);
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
                                       engine::Vec2 point, int z, int opacity,
                                       kit::PointIn pointIn) {
    const std::string name = std::string(array) + "[" + std::to_string(number) + "]";
    return kit::addSpriteOf(*this, name.c_str(), picture, point, z, kit::kShown, opacity, 1.0f,
                            {0.5f, 0.5f}, pointIn);
}

}  // namespace game
