#include "support/script_lines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

using player::CommandKind;

// A number written with the fewest digits that read back as the same float or double: plainly
// ("512.3", "0.6") where a few decimals do, in exponent form otherwise.
template <class T>
std::string number(T v) {
    char text[64];
    auto readsBack = [&] { return static_cast<T>(std::strtod(text, nullptr)) == v; };
    if (std::fabs(static_cast<double>(v)) < 1e7)
        for (int decimals = 0; decimals <= 9; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
            if (readsBack()) return text;
        }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (readsBack()) break;
    }
    return text;
}

std::string point(engine::Vec2 p) {
    return number(p.x) + " " + number(p.y);
}

}  // namespace

player::Command plainCommand(CommandKind kind) {
    player::Command c{};
    c.kind = kind;
    return c;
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
    switch (c.kind) {
        case CommandKind::Tap:
            return "tap " + point(c.from);
        case CommandKind::Down:
            return "down " + point(c.from);
        case CommandKind::Move:
            return "move " + point(c.from) + (c.count == 1 ? "" : " " + std::to_string(c.count));
        case CommandKind::Up:
            return "up " + point(c.from);
        case CommandKind::Cancel:
            return "cancel " + point(c.from);
        case CommandKind::Drag:
            return "drag " + point(c.from) + " " + point(c.to) + " " + std::to_string(c.count);
        case CommandKind::Wait:
            return "wait " + number(c.seconds);
        case CommandKind::KeyBack:
            return "key back";
        case CommandKind::Background:
            return "background";
        case CommandKind::Foreground:
            return "foreground";
        case CommandKind::Screenshot:
            return "screenshot " + c.file;
        case CommandKind::Dump:
            return "dump " + c.file;
    }
    return "";
}

std::string scriptText(const player::Script& script) {
    std::string text;
    for (const player::Command& c : script)
        text += scriptLine(c) + "\n";
    return text;
}

}  // namespace testing_support
