/*
 * Turns points and seconds into player commands, commands into script text, and script files back
 * into commands that it runs on a headless session. The builders stack on plainCommand, each
 * adding the fields its kind needs. Text goes out through scriptText and comes in through
 * readPlayedScript, whose result can be handed straight to play. No state is kept between calls.
 */
#include "support/script_lines.h"

#include <fstream>
#include <sstream>

namespace testing_support {

using player::CommandKind;

player::Command plainCommand(CommandKind kind) {
    return player::makeCommand(kind);
}

player::Command touchCommand(CommandKind kind, engine::Vec2 p) {
    player::Command c = plainCommand(kind);
    c.from = p;
    return c;
}

player::Command dragCommand(engine::Vec2 from, engine::Vec2 to, int moves) {
    player::Command c = touchCommand(CommandKind::Drag, from);
    c.to = to;
    c.count = moves;
    return c;
}

player::Command moveCommand(engine::Vec2 p, int moves) {
    player::Command c = touchCommand(CommandKind::Move, p);
    c.count = moves;
    return c;
}

player::Command waitCommand(double seconds) {
    player::Command c = plainCommand(CommandKind::Wait);
    c.seconds = seconds;
    return c;
}

std::string scriptLine(const player::Command& c) {
    return player::formatCommand(c);
}

std::string scriptText(const player::Script& script) {
    std::string text;
    for (const player::Command& c : script)
        text += scriptLine(c) + "\n";
    return text;
}

// `error` is written on failure alone and without a null test, so the caller must pass a real
// string.
std::optional<player::Script> readPlayedScript(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = player::parseScript(text.str());
    // The parse result holds either a script or an error. get_if gives null for a script, so the
    // std::get below cannot throw.
    if (auto* problem = std::get_if<player::ScriptError>(&parsed)) {
        *error = file + ": " + problem->text();
        return std::nullopt;
    }
    player::Script commands;
    for (const player::Command& c : std::get<player::Script>(parsed))
        if (c.kind != CommandKind::Screenshot && c.kind != CommandKind::Dump) commands.push_back(c);
    return commands;
}

void play(headless::Session& session, const player::Script& script) {
    for (const player::Command& c : script) {
        switch (c.kind) {
            case CommandKind::Tap:
                session.tap(c.from);
                break;
            case CommandKind::Down:
                session.down(c.from);
                break;
            case CommandKind::Move:
                // A count of 3 sends three moves to the same point, and a count of 0 sends none.
                for (int i = 0; i < c.count; ++i)
                    session.move(c.from);
                break;
            case CommandKind::Up:
                session.up(c.from);
                break;
            case CommandKind::Cancel:
                session.cancel(c.from);
                break;
            case CommandKind::Drag:
                session.drag(c.from, c.to, c.count);
                break;
            case CommandKind::Wait:
                // A wait is counted in frames of the session, not slept in real time.
                session.frames(static_cast<int>(headless::framesFor(c.seconds)));
                break;
            case CommandKind::KeyBack:
                session.keyBack();
                break;
            case CommandKind::Background:
                session.background();
                break;
            case CommandKind::Foreground:
                session.foreground();
                break;
            // Named rather than left to a default, so a compiler can warn when a new kind has no
            // case here.
            case CommandKind::Screenshot:
            case CommandKind::Dump:
                break;
        }
    }
}

}  // namespace testing_support
