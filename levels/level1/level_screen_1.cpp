// Level 1's entry, its build step, and where every touch goes: one table of checks for a touch
// that begins, joined from the tasks in the game's order, and the held tool's branches for its
// moves and end, joined likewise.
#include "levels/level1/level_screen_1.h"

#include "app/screen_factory.h"
#include "levels/level1/entry.h"

namespace game {

using L = LevelScreen_1;

const LevelEntry kPoolRepairLevel = {1,
                                     &createScreenScene<L>,
                                     FrameSettings{70.0f, true},
                                     3,
                                     {"level_1_house_fixPool.png", {266.402008f, 228.253235f}}};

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

const TouchTable<L>& LevelScreen_1::touchTable() {
    static const TouchTable<L> table = {
        joinRows<TouchCheck<L>>({chairChecks(), poolChecks(), speakerChecks(), hoseChecks()}),
        &L::activeTool,
        joinRows<ToolBranch<L>>({chairTools(), poolTools(), speakerTools()}),
        nullptr,
        &L::cancelTouch,
    };
    return table;
}

// No finger is down any more, so nothing rubs; the tool stays in hand, and the next touch's moves
// drive it on (and start the rubbing again) wherever that touch begins.
void LevelScreen_1::cancelTouch() {
    rubbing().stop();
    sawdust->setVisible(false);
}

void LevelScreen_1::setShown(std::initializer_list<engine::Node*> nodes, bool shown) {
    for (engine::Node* node : nodes)
        node->setVisible(shown);
}

engine::Sprite* LevelScreen_1::addItem(const char* array, int number, const char* picture,
                                       engine::Vec2 point, int z, int opacity, PointIn pointIn) {
    return addSpriteOf(*this, kit::itemName(array, number).c_str(), picture, point, z, kShown,
                       opacity, 1.0f, {0.5f, 0.5f}, pointIn);
}

}  // namespace game
