/*
 * Commands are built in layers: the kind first, then a point or seconds, then the end point and
 * number of moves where the kind has them. Writing goes through the player's own formatter, so no
 * second copy of the script syntax is kept here.
 */
#include "support/script_lines.h"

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
    // An empty script gives an empty text, not a lone newline.
    std::string text;
    for (const player::Command& c : script)
        text += scriptLine(c) + "\n";
    return text;
}

}  // namespace testing_support
