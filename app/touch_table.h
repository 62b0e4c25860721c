// A screen's touches, as tables. A touch that begins runs one ordered table of checks (guard, hit
// test, effect), every row on every touch; the moves and the end of a touch go to the branch of
// the tool that the touch holds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/screen.h"
#include "engine/sprite.h"

namespace game {

template <class Owner>
struct TouchCheck {
    bool Owner::*guard;           // the step flag that arms the row; null: always armed
    engine::Sprite* Owner::*box;  // the sprite the touch must be on; null: the effect looks itself
    void (Owner::*effect)();
};

template <class Owner>
using TouchChecks = std::vector<TouchCheck<Owner>>;

// Every row in order. A row's guard is read when the row is reached, so a flag set by an earlier
// row of the same touch arms the later ones.
template <class Owner>
void runTouchChecks(Owner& screen, const TouchChecks<Owner>& checks) {
    for (const TouchCheck<Owner>& row : checks) {
        if (row.guard && !(screen.*row.guard)) continue;
        if (row.box && !screen.touchOn(screen.*row.box)) continue;
        (screen.*row.effect)();
    }
}

// The first row (counted from 1) whose sprite the screen does not have, or 0: after the build
// step, every row's sprite exists.
template <class Owner>
size_t firstUnbuiltRow(const Owner& screen, const TouchChecks<Owner>& checks) {
    for (size_t i = 0; i < checks.size(); ++i)
        if (checks[i].box && !(screen.*checks[i].box)) return i + 1;
    return 0;
}

// What a screen's checkTouchRows does with its checks.
template <class Owner>
void checkTouchRowsOf(const Owner& screen, const TouchChecks<Owner>& checks) {
    if (size_t row = firstUnbuiltRow(screen, checks)) reportUnbuiltRow(screen, row);
}

// Tables of rows, one after the other.
template <class Row>
std::vector<Row> joinRows(std::initializer_list<std::vector<Row>> parts) {
    std::vector<Row> all;
    for (const std::vector<Row>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What the tool with the number `tool` does while the touch that holds it moves and when it ends.
template <class Owner>
struct ToolBranch {
    int tool;
    void (Owner::*moved)();  // null: nothing
    void (Owner::*ended)();  // null: nothing
};

template <class Owner>
using ToolBranches = std::vector<ToolBranch<Owner>>;

enum class ToolPhase { Moved, Ended };

// Each branch in order, its tool number compared with the held tool as it is at that moment (a
// branch that changes it can hand the touch on, or end it, for the branches after it).
template <class Owner>
void driveHeldTool(Owner& screen, int32_t Owner::*heldTool, const ToolBranches<Owner>& branches,
                   ToolPhase phase) {
    for (const ToolBranch<Owner>& branch : branches) {
        if (screen.*heldTool != branch.tool) continue;
        void (Owner::*step)() = phase == ToolPhase::Moved ? branch.moved : branch.ended;
        if (step) (screen.*step)();
    }
}

// Everything a screen's touches do, in one place: the checks of a touch that begins, and for a
// screen with tools the member that says which tool the touch holds (the game's `activeTool`) and
// the tools' branches. A screen without tools may name what the end and the cancel of any touch
// do instead.
template <class Owner>
struct TouchTable {
    TouchChecks<Owner> began;
    int32_t Owner::*heldTool = nullptr;
    ToolBranches<Owner> tools = {};
    void (Owner::*ended)() = nullptr;
    void (Owner::*cancelled)() = nullptr;
};

// The table's answer to each phase of a touch.
template <class Owner>
void touchBegan(Owner& screen, const TouchTable<Owner>& table) {
    runTouchChecks(screen, table.began);
}
template <class Owner>
void touchMoved(Owner& screen, const TouchTable<Owner>& table) {
    if (table.heldTool) driveHeldTool(screen, table.heldTool, table.tools, ToolPhase::Moved);
}
template <class Owner>
void touchEnded(Owner& screen, const TouchTable<Owner>& table) {
    if (table.heldTool) driveHeldTool(screen, table.heldTool, table.tools, ToolPhase::Ended);
    if (table.ended) (screen.*table.ended)();
}
template <class Owner>
void touchCancelled(Owner& screen, const TouchTable<Owner>& table) {
    if (table.cancelled) (screen.*table.cancelled)();
}

}  // namespace game
