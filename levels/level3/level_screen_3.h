// Level 3, pool and garden cleaning: six tasks in a fixed order, each with a tool from the panel
// at the left edge: four towels into the basket, five pieces of trash into the can, four leaves
// scooped out of the pool with the net, six twigs cut off the trees, four algae patches scrubbed
// and three dirt patches swept away. The completion popup ends it.
#pragma once

#include <cstdint>

#include "engine/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/numbered.h"
#include "levels/kit/table_level.h"

namespace game {

// The two tasks that carry items to a container with a picker, and the two that rub patches
// away: one mechanism each, with one row of parameters per task.
enum class PickTask { Laundry, Garbage };
enum class ScrubTask { Sponge, Broom };

namespace level3 {
struct PickRow;
struct ScrubRow;
}  // namespace level3

// What the garden keeps: its sprites, its step flags and what is done.
struct PoolCleaningState {
    // The tool the current touch holds: 0 none, 1 laundry picker, 2 garbage picker, 7 trimmer,
    // 8 sponge, 9 broom.
    int32_t activeTool = 0;

    // The step flags: at most one (each net step counted as one) is set at a time.
    bool laundryEnabled = false;
    bool garbageEnabled = false;
    kit::Numbered<bool, 4> netStepEnabled;  // [k]: a tap on the net icon sends the net to leaf k
    bool trimmerEnabled = false;
    bool spongeEnabled = false;
    bool broomEnabled = false;

    // 1 once the item is in its container, cut, or rubbed away.
    kit::Numbered<int, 4> towelDone;
    kit::Numbered<int, 5> trashDone;
    kit::Numbered<int, 6> cutDone;
    kit::Numbered<int, 4> algaeDone;
    kit::Numbered<int, 3> dirtDone;

    // The garden.
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* laundryBasket = nullptr;
    engine::Sprite* garbageCan = nullptr;
    engine::Sprite* garbageCanDot = nullptr;  // the can's mouth: only its box counts
    engine::Sprite* sweepingBroom = nullptr;  // sweeps the scooped leaves away

    // The tools: the icon in the panel, the tool in hand, and its hit dot.
    engine::Sprite* laundryThumb = nullptr;
    engine::Sprite* laundryPicker = nullptr;
    engine::Sprite* laundryDot = nullptr;
    engine::Sprite* garbageThumb = nullptr;
    engine::Sprite* garbagePicker = nullptr;
    engine::Sprite* garbageDot = nullptr;
    engine::Sprite* netThumb = nullptr;
    engine::Sprite* net = nullptr;
    engine::Sprite* trimmerThumb = nullptr;
    engine::Sprite* trimmer = nullptr;
    engine::Sprite* trimmerDot = nullptr;
    engine::Sprite* spongeThumb = nullptr;
    engine::Sprite* sponge = nullptr;
    engine::Sprite* broomThumb = nullptr;
    engine::Sprite* broom = nullptr;
    engine::Sprite* broomDot = nullptr;

    // What is cleaned, and the hint hands over it. Tree t owns twigs 2t - 1 and 2t.
    kit::Numbered<engine::Sprite*, 4> towels;
    kit::Numbered<engine::Sprite*, 4> towelHands;
    kit::Numbered<engine::Sprite*, 5> trashItems;
    kit::Numbered<engine::Sprite*, 5> trashHands;
    kit::Numbered<engine::Sprite*, 4> leaves;
    kit::Numbered<engine::Sprite*, 3> trees;
    kit::Numbered<engine::Sprite*, 6> treeCuts;
    kit::Numbered<engine::Sprite*, 3> treeHands;
    kit::Numbered<engine::Sprite*, 4> algae;
    kit::Numbered<engine::Sprite*, 4> algaeHands;
    kit::Numbered<engine::Sprite*, 3> dirtPatches;
    kit::Numbered<engine::Sprite*, 3> dirtHands;
};

class LevelScreen_3 final : public kit::TableLevel<LevelScreen_3, LevelFrame>,
                            private PoolCleaningState {
  public:
    const char* screenName() const override { return "LevelScreen_3"; }
    // What the level holds, read-only: for tests and tools that look inside.
    const PoolCleaningState& state() const { return *this; }

  private:
    friend class kit::TableLevel<LevelScreen_3, LevelFrame>;

    bool init() override;
    static const TouchTable<LevelScreen_3>& touchTable();
    // What a touch the system takes away does.
    void touchTakenAway();

    // The pickers (pick_and_drop.cpp): their sprites, the towels and the trash, the row of each
    // task, and what its icon, its moves and its release do.
    void buildPickers();
    void buildPickItems();
    static const level3::PickRow& pickRow(PickTask task);
    static TouchChecks<LevelScreen_3> pickAndDropChecks();
    static ToolBranches<LevelScreen_3> pickAndDropBranches();
    template <PickTask T>
    void takePicker();
    template <PickTask T>
    void movePicker();
    template <PickTask T>
    void releasePicker();

    // The net (pool_net.cpp), worked by taps: leaf k tipped out (`NetThumbEmptyRotate1` ...),
    // the net back (`NetThumbEmptyMove1` ...), then the broom that sweeps the leaves off.
    void buildNetTool();
    void buildLeaves();
    static TouchChecks<LevelScreen_3> netChecks();
    void tapNet();
    void NetThumbEmptyRotate(int k);
    void NetThumbEmptyMove(int k);
    // The bell and stars where the scooped leaves gather.
    void LeaveParticle();
    void PetBroomOut(float elapsed);
    void TreeTrimmerTrue(float elapsed);

    // The trimmer (tree_trimmer.cpp).
    void buildTrimmerTask();
    static TouchChecks<LevelScreen_3> trimmerChecks();
    static ToolBranches<LevelScreen_3> trimmerBranches();
    void takeTrimmer();
    void moveTrimmer();
    void releaseTrimmer();
    // The snip, with its sound.
    void TreeTrimmer();

    // The sponge and the broom (scrubbing.cpp): their sprites and patches, the row of each
    // task, and what its icon, its moves and its release do.
    void buildScrubTasks();
    static const level3::ScrubRow& scrubRow(ScrubTask task);
    static TouchChecks<LevelScreen_3> scrubChecks();
    static ToolBranches<LevelScreen_3> scrubBranches();
    template <ScrubTask T>
    void takeScrubber();
    template <ScrubTask T>
    void moveScrubber();
    template <ScrubTask T>
    void releaseScrubber();

    // The panel (tool_panel.cpp): an icon offered as the tool to take now pulses until its task
    // is done; twice its two icons make way for two others (`ToolHidePhase1`, `ToolHidePhase2`).
    void pulseIcon(engine::Sprite* icon);
    void offerTool(bool LevelScreen_3::*flag, engine::Sprite* LevelScreen_3::*icon);
    void exchangeTools(engine::Sprite* upperOut, engine::Sprite* lowerOut, engine::Sprite* upperIn,
                       engine::Sprite* lowerIn);
    void ToolHidePhase1(float elapsed);
    void ToolHidePhase2(float elapsed);

    // The end (completion.cpp): the panel leaves and the completion popup follows.
    void finishLevel();
};

}  // namespace game
