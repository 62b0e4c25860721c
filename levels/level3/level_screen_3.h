// Level 3, pool and garden cleaning: six tasks in a fixed order, each with a tool from the panel
// at the left edge: four towels into the basket, five pieces of trash into the can, four leaves
// scooped out of the pool with the net, six twigs cut off the trees, four algae patches scrubbed
// and three dirt patches swept away. The completion popup ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/touch_table.h"
#include "engine/sprite.h"
#include "levels/frame/level_frame.h"

namespace game {

// The two tasks that carry items to a container with a picker, and the two that rub patches
// away: one mechanism each, with one row of parameters per task.
enum class PickTask { Laundry, Garbage };
enum class ScrubTask { Sponge, Broom };

class LevelScreen_3 : public LevelFrame {
  public:
    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<LevelScreen_3> create();
    bool init() override;
    const char* screenName() const override { return "LevelScreen_3"; }
    // A scrubbing sound still looping (its touch was taken away) goes with the level.
    ~LevelScreen_3() override;

    // The tool the current touch holds: 0 none, 1 laundry picker, 2 garbage picker, 7 trimmer,
    // 8 sponge, 9 broom.
    int activeTool = 0;

    // The step flags: at most one (each net step counted as one) is set at a time.
    bool laundryEnabled = false;
    bool garbageEnabled = false;
    bool netStepEnabled[4] = {};  // entry k-1: a tap on the net icon sends the net to leaf k
    bool trimmerEnabled = false;
    bool spongeEnabled = false;
    bool broomEnabled = false;

    // 1 once the item is in its container, cut, or rubbed away.
    int towelDone[4] = {};
    int trashDone[5] = {};
    int cutDone[6] = {};
    int algaeDone[4] = {};
    int dirtDone[3] = {};

    // The looped scrubbing sound: 1 while it plays, and its effect id.
    int32_t scrubSoundOn = 0;
    uint32_t scrubSoundId = 0;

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

    // What is cleaned, and the hint hands over it (named from 1: towels[1] is towels[0] here).
    engine::Sprite* towels[4] = {};
    engine::Sprite* towelHands[4] = {};
    engine::Sprite* trashItems[5] = {};
    engine::Sprite* trashHands[5] = {};
    engine::Sprite* leaves[4] = {};
    engine::Sprite* trees[3] = {};
    engine::Sprite* treeCuts[6] = {};
    engine::Sprite* treeHands[3] = {};
    engine::Sprite* algae[4] = {};
    engine::Sprite* algaeHands[4] = {};
    engine::Sprite* dirtPatches[3] = {};
    engine::Sprite* dirtHands[3] = {};

    // The pickers' grab, once: closed, then open again.
    void Laundry();
    void Garbage();
    // The bell and stars where the scooped leaves gather.
    void LeaveParticle();
    // The trimmer's snip, with its sound.
    void TreeTrimmer();
    // The sponge's squeeze.
    void Sponge();
    // The bell and stars over algae patch k or dirt patch k (from 1), nearly rubbed away.
    void AlgaeParticle(int k);
    void DirtParticle(int k);

    // Scheduled once; each ignores the time elapsed.
    // The panel's exchanges: the pickers out and the net and the trimmer in, then the net and
    // the trimmer out and the sponge and the broom in.
    void ToolHidePhase1(float elapsed);
    void ToolHidePhase2(float elapsed);
    // Leaf k (from 1): the net tips the leaf out, then comes back.
    void NetThumbEmptyRotate(int k, float elapsed);
    void NetThumbEmptyMove(int k, float elapsed);
    // The broom sweeps the leaves off, then the trimmer can be taken.
    void PetBroomOut(float elapsed);
    void TreeTrimmerTrue(float elapsed);

    // What a touch that begins on an icon does.
    template <PickTask T>
    void takePicker();
    void tapNet();
    void takeTrimmer();
    template <ScrubTask T>
    void takeScrubber();

    // What the held tool does as the touch moves and when it ends.
    template <PickTask T>
    void movePicker();
    template <PickTask T>
    void releasePicker();
    void moveTrimmer();
    void releaseTrimmer();
    template <ScrubTask T>
    void moveScrubber();
    template <ScrubTask T>
    void releaseScrubber();

    // What comes when a task is done.
    void offerGarbagePicker();
    void scheduleToolHidePhase1();
    void offerBroom();
    void finishLevel();

  protected:
    bool onTouchBegan() override;
    void onTouchMoved() override;
    void onTouchEnded() override;

  private:
    // The sprites, task by task, in the game's building order.
    void buildGarden();
    void buildPickers();
    void buildNetTool();
    void buildPickItems();
    void buildLeaves();
    void buildTrimmerTask();
    void buildScrubTasks();

    // Each task's touch checks and held-tool branches, and all of them in the game's order.
    static const TouchChecks<LevelScreen_3>& touchChecks();
    static const ToolBranches<LevelScreen_3>& toolBranches();
    static TouchChecks<LevelScreen_3> pickAndDropChecks();
    static ToolBranches<LevelScreen_3> pickAndDropBranches();
    static TouchChecks<LevelScreen_3> netChecks();
    static TouchChecks<LevelScreen_3> trimmerChecks();
    static ToolBranches<LevelScreen_3> trimmerBranches();
    static TouchChecks<LevelScreen_3> scrubChecks();
    static ToolBranches<LevelScreen_3> scrubBranches();

    // The panel: an icon offered as the tool to take now pulses until its task is done.
    void pulseIcon(engine::Sprite* icon);
    void offerTool(bool LevelScreen_3::*flag, engine::Sprite* icon);
    // The two icons leave the panel, the other two take their slots.
    void exchangeTools(engine::Sprite* upperOut, engine::Sprite* lowerOut, engine::Sprite* upperIn,
                       engine::Sprite* lowerIn);
};

}  // namespace game
