/*
 * Breaks each script command into single inputs or bare frames and hands them to the stage in
 * order. A false from the stage skips the rest of the script. A failed save only clears a flag,
 * and the script goes on.
 */
#include "player/script_runner.h"

#include "backends/headless/session.h"
#include "player/outputs.h"

namespace player {

bool ScriptRunner::run(const Script& script) {
    for (const Command& c : script)
        if (!runOne(c)) return false;
    return true;
}

bool ScriptRunner::frames(long long n) {
    for (; n > 0; --n)
        if (!stage_.step()) return false;
    return true;
}

bool ScriptRunner::touch(CommandKind kind, engine::Vec2 design) {
    return stage_.play(makeCommand(kind, design));
}

bool ScriptRunner::runOne(const Command& c) {
    switch (c.kind) {
        case CommandKind::Tap:
            return touch(CommandKind::Down, c.from) && touch(CommandKind::Up, c.from);
        case CommandKind::Down:
        case CommandKind::Up:
        case CommandKind::Cancel:
            return touch(c.kind, c.from);
        case CommandKind::Move:
            for (int i = 0; i < c.count; ++i)
                if (!touch(CommandKind::Move, c.from)) return false;
            return true;
        case CommandKind::Drag: {
            if (!touch(CommandKind::Down, c.from)) return false;
            // Counting from 1 leaves out the start point, where the touch already went down: with
            // a count of 4, k is 0.25, 0.5, 0.75, then 1. A count of 0 goes straight from down to
            // up.
            for (int i = 1; i <= c.count; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(c.count);
                if (!touch(CommandKind::Move, c.from + (c.to - c.from) * k)) return false;
            }
            return touch(CommandKind::Up, c.to);
        }
        case CommandKind::Wait:
            return frames(headless::framesFor(c.seconds));
        case CommandKind::KeyBack:
        case CommandKind::Background:
        case CommandKind::Foreground:
            return stage_.play(makeCommand(c.kind));
        case CommandKind::Screenshot:
            // The save stands left of && so that it is still tried after an earlier one failed.
            allSaved_ = saveScreenshot(stage_, c.file) && allSaved_;
            return true;
        case CommandKind::Dump:
            allSaved_ = saveSceneDump(app_, c.file) && allSaved_;
            return true;
    }
    return true;
}

}  // namespace player
