// Level 3's build step in the game's order, and the order in which the tasks hear a touch.
#include "levels/level3/level_screen_3.h"

#include "levels/level3/entry.h"

#include "app/screen_factory.h"
#include "levels/kit/sounds.h"

namespace game {

using L = LevelScreen_3;

// Every row on every touch that begins: the laundry icon, the garbage icon, the net's four
// steps, the trimmer, the sponge and the broom. Their flags let one act at most.
const TouchChecks<L>& LevelScreen_3::touchChecks() {
    static const TouchChecks<L> checks =
        joinRows<TouchCheck<L>>({pickAndDropChecks(), netChecks(), trimmerChecks(), scrubChecks()});
    return checks;
}

const ToolBranches<L>& LevelScreen_3::toolBranches() {
    static const ToolBranches<L> branches =
        joinRows<ToolBranch<L>>({pickAndDropBranches(), trimmerBranches(), scrubBranches()});
    return branches;
}

const LevelEntry kPoolCleaningLevel = {3, &LevelScreen_3::createScene, FrameSettings{940.0f, true},
                                       4};

std::unique_ptr<engine::Scene> LevelScreen_3::createScene() {
    return createScreenScene<LevelScreen_3>();
}

std::unique_ptr<LevelScreen_3> LevelScreen_3::create() {
    return createScreen<LevelScreen_3>();
}

LevelScreen_3::~LevelScreen_3() {
    kit::stopRubbing(scrubSoundOn, scrubSoundId);
}

bool LevelScreen_3::init() {
    if (!initLayer()) return false;

    laundryEnabled = true;

    storeDesignScale();
    listenForTouches();
    buildGarden();
    buildPickers();
    buildNetTool();
    buildPickItems();
    buildLeaves();
    buildTrimmerTask();
    buildScrubTasks();
    buildColumn(kPoolCleaningLevel);
    return true;
}

bool LevelScreen_3::onTouchBegan() {
    runTouchChecks(*this, touchChecks());
    return true;
}

void LevelScreen_3::onTouchMoved() {
    driveHeldTool(*this, &L::activeTool, toolBranches(), ToolPhase::Moved);
}

void LevelScreen_3::onTouchEnded() {
    driveHeldTool(*this, &L::activeTool, toolBranches(), ToolPhase::Ended);
}

}  // namespace game
