#include "player/script_runner.h"

#include "backends/headless/session.h"
#include "player/outputs.h"

namespace player {

using engine::TouchPhase;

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

bool ScriptRunner::touch(TouchPhase phase, engine::Vec2 design) {
    app_.queueTouch(phase, headless::designToPixels(app_, design));
    return frames(1);
}

bool ScriptRunner::runOne(const Command& c) {
    switch (c.kind) {
        case CommandKind::Tap:
            return touch(TouchPhase::Began, c.from) && touch(TouchPhase::Ended, c.from);
        case CommandKind::Down:
            return touch(TouchPhase::Began, c.from);
        case CommandKind::Move:
            for (int i = 0; i < c.count; ++i)
                if (!touch(TouchPhase::Moved, c.from)) return false;
            return true;
        case CommandKind::Up:
            return touch(TouchPhase::Ended, c.from);
        case CommandKind::Cancel:
            return touch(TouchPhase::Cancelled, c.from);
        case CommandKind::Drag: {
            if (!touch(TouchPhase::Began, c.from)) return false;
            for (int i = 1; i <= c.count; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(c.count);
                if (!touch(TouchPhase::Moved, c.from + (c.to - c.from) * k)) return false;
            }
            return touch(TouchPhase::Ended, c.to);
        }
        case CommandKind::Wait:
            return frames(headless::framesFor(c.seconds));
        case CommandKind::KeyBack:
            app_.queueKeyReleased(engine::Key::Back);
            return frames(1);
        case CommandKind::Background:
            app_.enterBackground();
            return true;
        case CommandKind::Foreground:
            app_.enterForeground();
            return frames(1);
        case CommandKind::Screenshot:
            allSaved_ = saveScreenshot(stage_, c.file) && allSaved_;
            return true;
        case CommandKind::Dump:
            allSaved_ = saveSceneDump(app_, c.file) && allSaved_;
            return true;
    }
    return true;
}

}  // namespace player
