// Level 3's entry, its build step in the game's order, and the order in which the tasks hear a
// touch.
#include "levels/level3/level_screen_3.h"

#include "app/screen_factory.h"
#include "levels/level3/entry.h"

namespace game {

using L = LevelScreen_3;

const LevelEntry kPoolCleaningLevel = {3,
                                       &createScreenScene<L>,
                                       FrameSettings{940.0f, true},
                                       4,
                                       {"level_3_house_pool.png", {450.103058f, 464.870575f}}};

bool LevelScreen_3::init() {
    if (!initLayer()) return false;

    laundryEnabled = true;

    storeDesignScale();
    listenForTouches();
    // clang-format off
    static constexpr SpriteRow<L> kGarden[] = {
        {slot<&L::background>, "background", "level_3_bg.png",       kViewCentre,               0},
        {slot<&L::toolPanel>,  "toolPanel",  "categories_panel.png", {71.72554f, 365.031525f}, 3},
    };
    // clang-format on
    build(kGarden);
    buildPickers();
    buildNetTool();
    buildPickItems();
    buildLeaves();
    buildTrimmerTask();
    buildScrubTasks();
    buildColumn(kPoolCleaningLevel);
    return true;
}

// Every row on every touch that begins: the laundry icon, the garbage icon, the net's four
// steps, the trimmer, the sponge and the broom. Their flags let one act at most. The moves and
// the end of a touch go to the tool it holds.
const TouchTable<L>& LevelScreen_3::touchTable() {
    static const TouchTable<L> table = {
        joinRows<TouchCheck<L>>({pickAndDropChecks(), netChecks(), trimmerChecks(), scrubChecks()}),
        &L::activeTool,
        joinRows<ToolBranch<L>>({pickAndDropBranches(), trimmerBranches(), scrubBranches()}),
        nullptr,
        &L::touchTakenAway,
    };
    return table;
}

// The tool stays in hand where it was, and what it carries with it, for the next touch's moves to
// go on with; only the scrubbing sound stops, as no finger rubs, and the next scrubbing move
// starts it again.
void LevelScreen_3::touchTakenAway() {
    rubbing().stop();
}

}  // namespace game
