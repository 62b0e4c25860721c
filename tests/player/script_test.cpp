/*
 * Checks the text form of player scripts in both directions. parseScript yields either a whole
 * Script or one ScriptError, and formatCommand turns a single command back into a line. One table
 * of good lines feeds both the reading test and the round trip, so a row added there must hold for
 * both. The refusals are compared to the letter, prefix and line number included, so rewording a
 * message or moving a bound means changing the expected texts here. The tests share nothing but
 * constant tables and can run in any order.
 */
#include "player/script.h"

#include <gtest/gtest.h>

namespace {

using player::CommandKind;
using player::parseScript;

// One script line and the command it must read as. Fields the line says nothing about hold the
// parser's default: count is 1, or 10 for a drag, seconds is 0 and file is empty. So "drag 1 2 3
// 4" expects 10 and "drag 1 2 3 4 5" expects 5.
struct GoodLine {
    const char* text;
    CommandKind kind;
    engine::Vec2 from, to;
    int count;
    double seconds;
    const char* file;
};

const GoodLine kGoodLines[] = {
    {"tap 512 384", CommandKind::Tap, {512, 384}, {}, 1, 0, ""},
    {"down 1.5 -2", CommandKind::Down, {1.5f, -2}, {}, 1, 0, ""},
    {"move 10 20", CommandKind::Move, {10, 20}, {}, 1, 0, ""},
    {"move 10 20 86", CommandKind::Move, {10, 20}, {}, 86, 0, ""},
    {"up 3 4", CommandKind::Up, {3, 4}, {}, 1, 0, ""},
    {"cancel 3 4", CommandKind::Cancel, {3, 4}, {}, 1, 0, ""},
    {"drag 1 2 3 4", CommandKind::Drag, {1, 2}, {3, 4}, 10, 0, ""},
    {"drag 1 2 3 4 5", CommandKind::Drag, {1, 2}, {3, 4}, 5, 0, ""},
    {"wait 2.5", CommandKind::Wait, {}, {}, 1, 2.5, ""},
    {"wait 0", CommandKind::Wait, {}, {}, 1, 0, ""},
    {"key back", CommandKind::KeyBack, {}, {}, 1, 0, ""},
    {"background", CommandKind::Background, {}, {}, 1, 0, ""},
    {"foreground", CommandKind::Foreground, {}, {}, 1, 0, ""},
    {"screenshot shots/01.png", CommandKind::Screenshot, {}, {}, 1, 0, "shots/01.png"},
    {"dump scene.json", CommandKind::Dump, {}, {}, 1, 0, "scene.json"},
    {"  tap\t7   8   # a comment after the command", CommandKind::Tap, {7, 8}, {}, 1, 0, ""},
    {"tap 1 2\r", CommandKind::Tap, {1, 2}, {}, 1, 0, ""},
    // A "#" that begins a word starts a comment; inside a word it is part of the word.
    {"screenshot a#b.png", CommandKind::Screenshot, {}, {}, 1, 0, "a#b.png"},
    {"dump shots/#1.json", CommandKind::Dump, {}, {}, 1, 0, "shots/#1.json"},
    {"tap 7 8 #a comment", CommandKind::Tap, {7, 8}, {}, 1, 0, ""},
    {"wait 1\t#tab before", CommandKind::Wait, {}, {}, 1, 1, ""},
    // What many editors write at the start of a file.
    {"\xef\xbb\xbftap 3 4", CommandKind::Tap, {3, 4}, {}, 1, 0, ""},
    // The largest values each argument takes.
    {"tap -1000000 1e6", CommandKind::Tap, {-1e6f, 1e6f}, {}, 1, 0, ""},
    {"move 1 2 216000", CommandKind::Move, {1, 2}, {}, 216000, 0, ""},
    {"wait 3600", CommandKind::Wait, {}, {}, 1, 3600, ""},
};

// Overwrites everything makeCommand may have filled in beyond kind and from, so the expected
// values come from the table alone. The line number is not set, as expectSameCommand does not look
// at it.
player::Command commandOf(const GoodLine& g) {
    player::Command c = player::makeCommand(g.kind, g.from);
    c.to = g.to;
    c.count = g.count;
    c.seconds = g.seconds;
    c.file = g.file;
    return c;
}

// Leaves out the line number, which tells where a command stood and not what it does. Numbers are
// compared exactly, without tolerance, so a coordinate that loses its last digit on the way
// through text fails. EXPECT rather than ASSERT lets one run show every field that differs.
void expectSameCommand(const player::Command& got, const player::Command& want) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.to, want.to);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.file, want.file);
}

TEST(ScriptParser, ReadsEveryCommandWithItsArgumentsAndDefaults) {
    for (const GoodLine& g : kGoodLines) {
        SCOPED_TRACE(g.text);
        auto parsed = parseScript(g.text);
        // Must stop the test here: std::get on the wrong alternative throws. The message after it
        // is evaluated only on failure, when the ScriptError is the one held.
        ASSERT_TRUE(std::holds_alternative<player::Script>(parsed))
            << std::get<player::ScriptError>(parsed).text();
        const player::Script& script = std::get<player::Script>(parsed);
        ASSERT_EQ(script.size(), 1u);
        EXPECT_EQ(script[0].line, 1);
        expectSameCommand(script[0], commandOf(g));
    }
}

// What a recorded session is written with: each line reads back as the command it was written
// from.
TEST(ScriptWriter, EveryLineWrittenReadsBackAsItsCommand) {
    for (const GoodLine& g : kGoodLines) {
        // Copied, not bound to a reference, because the parse result is a temporary that is gone
        // after this statement. The writer is measured against what the parser read; that the
        // parser reads the row rightly is the concern of the test above.
        player::Command c = std::get<player::Script>(parseScript(g.text))[0];
        std::string line = player::formatCommand(c);
        SCOPED_TRACE(std::string(g.text) + " -> " + line);
        auto parsed = parseScript(line);
        ASSERT_TRUE(std::holds_alternative<player::Script>(parsed))
            << std::get<player::ScriptError>(parsed).text();
        expectSameCommand(std::get<player::Script>(parsed)[0], c);
    }
}

// The round trip alone would also accept "move 521 440 1" or needless digits; here the exact text
// is pinned.
TEST(ScriptWriter, WritesTheShortestLineThatReadsBack) {
    struct Case {
        player::Command command;
        const char* line;
    };
    player::Command moves = player::makeCommand(CommandKind::Move, {521, 440});
    moves.count = 86;
    player::Command wait = player::makeCommand(CommandKind::Wait);
    wait.seconds = 0.5;
    player::Command drag = player::makeCommand(CommandKind::Drag, {1, 2});
    drag.to = {3, 4};
    // A count is written only where it differs from the default: 86 appears, a move's 1 and the
    // drag's untouched count do not. Floats get the fewest digits that give the same float again,
    // so 456.3f stays "456.3" while a third needs "0.33333334". The cancel row is about writing
    // alone, as 1e7 lies past the 1000000 the parser accepts.
    const Case cases[] = {
        {moves, "move 521 440 86"},
        {player::makeCommand(CommandKind::Move, {521, 440}), "move 521 440"},
        {player::makeCommand(CommandKind::Down, {456.3f, 0.1f}), "down 456.3 0.1"},
        {player::makeCommand(CommandKind::Up, {1.0f / 3.0f, -2}), "up 0.33333334 -2"},
        {player::makeCommand(CommandKind::Cancel, {1e7f, 0}), "cancel 1e+07 0"},
        {drag, "drag 1 2 3 4"},
        {wait, "wait 0.5"},
        {player::makeCommand(CommandKind::KeyBack), "key back"},
        {player::makeCommand(CommandKind::Background), "background"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player::formatCommand(c.command), c.line);
}

// A line to refuse and the reason expected, without the "script:1: " that the test puts in front.
struct BadLine {
    const char* text;
    const char* message;
};

// A number too large for its type must still be refused as out of range with its own text quoted:
// 1e39 does not fit a float, nor 99999999999 a 32-bit int. The literal with the mark is split
// before "2" because a hex escape swallows every hex digit after it, and "\xbf2" would be a single
// escape.
const BadLine kBadLines[] = {
    {"jump 1 2", "unknown command \"jump\""},
    {"Tap 1 2", "unknown command \"Tap\""},
    {"tap 1", "expected \"tap X Y\", got 1 argument"},
    {"tap 1 2 3", "expected \"tap X Y\", got 3 arguments"},
    {"tap x 2", "coordinate is not a number: \"x\""},
    {"tap 1 2px", "coordinate is not a number: \"2px\""},
    // Never cut silently where a "#" touches a word.
    {"tap 1 2#3", "coordinate is not a number: \"2#3\""},
    {"wait 1#s", "seconds must be a number from 0 to 3600: \"1#s\""},
    // A mark anywhere but the start of the file is no mark.
    {"tap 1 \xef\xbb\xbf"
     "2",
     "coordinate is not a number: \"\\xef\\xbb\\xbf2\""},
    {"tap nan 2", "coordinate is not a number: \"nan\""},
    {"tap 1 inf", "coordinate is not a number: \"inf\""},
    {"tap 1e39 2", "coordinate must be between -1000000 and 1000000: \"1e39\""},
    {"drag 1 2 3 -1000001", "coordinate must be between -1000000 and 1000000: \"-1000001\""},
    {"move 1 2 0", "count must be a whole number from 1 to 216000: \"0\""},
    {"move 1 2 2.5", "count must be a whole number from 1 to 216000: \"2.5\""},
    {"move 1 2 216001", "count must be a whole number from 1 to 216000: \"216001\""},
    {"move 1 2 3 4", "expected \"move X Y [N]\", got 4 arguments"},
    {"drag 1 2 3", "expected \"drag X1 Y1 X2 Y2 [N]\", got 3 arguments"},
    {"drag 1 2 3 4 -1", "count must be a whole number from 1 to 216000: \"-1\""},
    {"drag 1 2 3 4 99999999999", "count must be a whole number from 1 to 216000: \"99999999999\""},
    {"wait", "expected \"wait S\", got 0 arguments"},
    {"wait -1", "seconds must be a number from 0 to 3600: \"-1\""},
    {"wait soon", "seconds must be a number from 0 to 3600: \"soon\""},
    {"wait 1e18", "seconds must be a number from 0 to 3600: \"1e18\""},
    {"wait 3600.5", "seconds must be a number from 0 to 3600: \"3600.5\""},
    {"key home", "the only key is \"back\", not \"home\""},
    {"key", "expected \"key back\", got 0 arguments"},
    {"background now", "expected \"background\", got 1 argument"},
    {"screenshot", "expected \"screenshot FILE\", got 0 arguments"},
    {"dump a.json b.json", "expected \"dump FILE\", got 2 arguments"},
};

TEST(ScriptParser, NamesWhatIsWrongOnABadLine) {
    for (const BadLine& b : kBadLines) {
        SCOPED_TRACE(b.text);
        auto parsed = parseScript(b.text);
        ASSERT_TRUE(std::holds_alternative<player::ScriptError>(parsed));
        EXPECT_EQ(std::get<player::ScriptError>(parsed).text(),
                  std::string("script:1: ") + b.message);
    }
}

TEST(ScriptParser, ShowsBinaryAndHugeWordsShortAndPrintable) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Unprintable bytes come out as \x escapes, and an overlong word is cut with its full size
    // added, so a message stays readable whatever the input. The first literal is split because
    // the E of "ELF" would otherwise belong to the hex escape.
    const Case cases[] = {
        {"\x7f"
         "ELF\x02\x01\x03\x01",
         "unknown command \"\\x7fELF\\x02\\x01\\x03\\x01\""},
        {"tap " + std::string(5000, '9') + " 2",
         "coordinate is not a number: \"9999999999999999999999999999999999999999... (5000 "
         "bytes)\""},
        // A long line: four thousand words.
        {[] {
             // Two arguments plus 4000 more give the 4002 in the message. The line is 7 + 8000 =
             // 8007 bytes, just under the 8192 allowed; a few hundred more words would bring the
             // error for long lines instead.
             std::string line = "tap 1 2";
             for (int i = 0; i < 4000; ++i)
                 line += " 3";
             return line;
         }(),
         "expected \"tap X Y\", got 4002 arguments"},
    };
    for (const Case& c : cases) {
        auto parsed = parseScript(c.text);
        ASSERT_TRUE(std::holds_alternative<player::ScriptError>(parsed));
        EXPECT_EQ(std::get<player::ScriptError>(parsed).text(),
                  std::string("script:1: ") + c.message);
    }
}

// What no script written by hand or by the monkey holds: a NUL byte, which would end a word
// early; a line or a whole file past its bound. Each names the line it is on.
TEST(ScriptParser, RefusesNulBytesAndScriptsOrLinesPastTheirBounds) {
    // Exactly 8192 bytes with the "#" counted. The newline is not part of a line's length, so this
    // one is still accepted when a newline follows.
    const std::string longest = "#" + std::string(player::kLongestScriptLine - 1, '-');
    const std::string fullLine = longest + "\n";
    // Rounds down: 1048576 / 8193 gives 127 full lines, 1040511 bytes in all.
    const size_t fullLines = player::kMostScriptBytes / fullLine.size();
    std::string largest;
    for (size_t i = 0; i < fullLines; ++i)
        largest += fullLine;
    largest += "#" + std::string(player::kMostScriptBytes - largest.size() - 1, '-');
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // empty: the script is read
    };
    // The texts with a NUL are given their length, as a std::string made from the bare literal
    // would end at the NUL. Columns count from 1: in "tap 1" followed by a NUL, the NUL is at
    // column 6.
    const Case cases[] = {
        {"a NUL inside a word", std::string("tap 1\0junk 1", 12),
         "script:1: a NUL byte at column 6: \"tap 1\\x00junk 1\""},
        {"a NUL in a comment", std::string("wait 1\ntap 1 2\n# \0\n", 19),
         "script:3: a NUL byte at column 3: \"# \\x00\""},
        {"a NUL after the last word", std::string("wait 1\0", 7),
         "script:1: a NUL byte at column 7: \"wait 1\\x00\""},
        {"the longest line", "wait 1\n" + longest + "\ntap 1 2\n", ""},
        {"a line one byte longer", "wait 1\n" + longest + "-\n",
         "script:2: the line is longer than 8192 bytes"},
        {"the largest script", largest, ""},
        {"a script one byte larger", largest + "\n",
         "script:128: the script is longer than 1048576 bytes"},
        {"a script that goes past its bound in the middle of a line", "wait 1\n" + largest,
         "script:129: the script is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = parseScript(c.text);
        if (*c.error == '\0') {
            EXPECT_TRUE(std::holds_alternative<player::Script>(parsed))
                << std::get<player::ScriptError>(parsed).text();
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<player::ScriptError>(parsed));
        EXPECT_EQ(std::get<player::ScriptError>(parsed).text(), c.error);
    }
}

TEST(ScriptParser, KeepsLineNumbersPastCommentsAndBlankLines) {
    auto parsed = parseScript("# tour\n\nwait 1\n   # indented comment\ntap 1 2\n");
    ASSERT_TRUE(std::holds_alternative<player::Script>(parsed));
    const player::Script& script = std::get<player::Script>(parsed);
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].line, 3);
    EXPECT_EQ(script[1].line, 5);
}

TEST(ScriptParser, RejectsTheWholeScriptAtItsFirstBadLine) {
    auto parsed = parseScript("wait 1\ntap 1 2\nwait x\njump\n");
    ASSERT_TRUE(std::holds_alternative<player::ScriptError>(parsed));
    EXPECT_EQ(std::get<player::ScriptError>(parsed).text(),
              "script:3: seconds must be a number from 0 to 3600: \"x\"");
}

}  // namespace
