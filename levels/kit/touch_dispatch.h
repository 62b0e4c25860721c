// A level's touches, as tables. A touch that begins runs one ordered table of checks (guard, hit
// test, effect), every row on every touch; the moves and the end of a touch go to the branch of
// the tool that the touch holds.
#pragma once

#include <initializer_list>
#include <vector>

#include "app/screen.h"
#include "engine/sprite.h"

namespace game::kit {

template <class Level>
struct TouchCheck {
    bool Level::*guard;           // the step flag that arms the row; null: always armed
    engine::Sprite* Level::*box;  // the sprite the touch must be on; null: the effect looks itself
    void (Level::*effect)();
};

template <class Level>
using TouchChecks = std::vector<TouchCheck<Level>>;

// Every row in order. A row's guard is read when the row is reached, so a flag set by an earlier
// row of the same touch arms the later ones.
template <class Level>
void runTouchChecks(Level& level, const TouchChecks<Level>& checks) {
    for (const TouchCheck<Level>& row : checks) {
        if (row.guard && !(level.*row.guard)) continue;
        if (row.box && !level.touchOn(level.*row.box)) continue;
        (level.*row.effect)();
    }
}

// Tables of rows, one after the other.
template <class Row>
std::vector<Row> joinRows(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> all;
    for (const std::vector<Row>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The tasks' rows joined in the game's order: each task file gives its own.
template <class Level>
TouchChecks<Level> joinChecks(std::initializer_list<TouchChecks<Level>> parts) {
    return joinRows(parts);
}

// What the tool with the number `tool` does while the touch that holds it moves and when it ends.
template <class Level>
struct ToolBranch {
    int tool;
    void (Level::*moved)();  // null: nothing
    void (Level::*ended)();  // null: nothing
};

template <class Level>
using ToolBranches = std::vector<ToolBranch<Level>>;

// The tasks' branches joined in the game's order, as joinChecks does for the checks.
template <class Level>
ToolBranches<Level> joinBranches(std::initializer_list<ToolBranches<Level>> parts) {
    return joinRows(parts);
}

enum class ToolPhase { Moved, Ended };

// Each branch in order, its tool number compared with `activeTool` as it is at that moment (a
// branch that changes it can hand the touch on, or end it, for the branches after it).
template <class Level>
void driveHeldTool(Level& level, int Level::*activeTool, const ToolBranches<Level>& branches,
                   ToolPhase phase) {
    for (const ToolBranch<Level>& branch : branches) {
        if (level.*activeTool != branch.tool) continue;
        void (Level::*step)() = phase == ToolPhase::Moved ? branch.moved : branch.ended;
        if (step) (level.*step)();
    }
}

}  // namespace game::kit
