// The player's script language: one command per line, `#` starts a comment (a `#` inside a word
// is part of it), coordinates are design points of the 1024 x 768 canvas. A UTF-8 byte-order mark
// at the start of the file is skipped. A script is read and checked whole before it runs.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"

namespace player {

// Bounds on what one command (or --seconds) may ask for; past them a number is a mistake in the
// script: `wait 1e7` would play for hours, and a touch at x = 1e39 is no place on any screen.
constexpr double kLongestWait = 3600.0;        // game seconds
constexpr int kMostMoves = 216000;             // an hour of frames
constexpr double kFarthestCoordinate = 1.0e6;  // design points either way
// Bounds on a whole script, far past any played-through level (a few kilobytes, lines under a
// hundred bytes): a file larger than this is not a script, and its commands alone would take
// hundreds of megabytes.
constexpr size_t kMostScriptBytes = size_t{1} << 20;
// A line holds one command: a screenshot's file name of the longest path fits well within it.
constexpr size_t kLongestScriptLine = 8192;

enum class CommandKind {
    Tap,
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    Wait,
    KeyBack,
    Background,
    Foreground,
    Screenshot,
    Dump,
};

struct Command {
    CommandKind kind;
    int line = 0;
    engine::Vec2 from;  // the point of a touch, the start of a drag
    engine::Vec2 to;    // the end of a drag
    int count = 1;      // moves of `move` and `drag`
    double seconds = 0.0;
    std::string file;
};

using Script = std::vector<Command>;

// A command of `kind` at `at` (a touch's point), with the rest as a line that gives no more.
Command makeCommand(CommandKind kind, engine::Vec2 at = {});

struct ScriptError {
    int line = 0;
    std::string message;
    // "script:LINE: message", as the player reports it.
    std::string text() const;
};

// The commands of a whole script, or the first line that is wrong.
std::variant<Script, ScriptError> parseScript(const std::string& text);

// The line that reads back as `command` (its numbers as short as they can be and still read back
// the same; a count that is the command's default left out). Files are written as they are, so
// a file name with a space in it, or one that starts with #, does not read back.
std::string formatCommand(const Command& command);

}  // namespace player
