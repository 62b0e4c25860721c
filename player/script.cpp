#include "player/script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace player {
namespace {

// How a command is written: its name, what it does and the arguments it takes, one letter
// each: X/Y a coordinate, N an optional count of moves, S seconds, K a key, F a file.
struct Syntax {
    const char* name;
    CommandKind kind;
    // Words are matched to letters by position, so an optional N has to come last: a missing
    // argument can only be a trailing one.
    const char* arguments;
    const char* usage;
    // Used when N is left out, and by formatCommand to decide whether the count needs writing.
    int defaultCount;
};

// Each CommandKind needs a row here. Without one the parser cannot produce it, and syntaxOf falls
// back to the first row, so it would be formatted as a tap.
constexpr Syntax kCommands[] = {
    {"tap", CommandKind::Tap, "XY", "tap X Y", 1},
    {"down", CommandKind::Down, "XY", "down X Y", 1},
    {"move", CommandKind::Move, "XYN", "move X Y [N]", 1},
    {"up", CommandKind::Up, "XY", "up X Y", 1},
    {"cancel", CommandKind::Cancel, "XY", "cancel X Y", 1},
    {"drag", CommandKind::Drag, "XYXYN", "drag X1 Y1 X2 Y2 [N]", 10},
    {"wait", CommandKind::Wait, "S", "wait S", 1},
    {"key", CommandKind::KeyBack, "K", "key back", 1},
    {"background", CommandKind::Background, "", "background", 1},
    {"foreground", CommandKind::Foreground, "", "foreground", 1},
    {"screenshot", CommandKind::Screenshot, "F", "screenshot FILE", 1},
    {"dump", CommandKind::Dump, "F", "dump FILE", 1},
};

// The match is exact and case-sensitive: "Tap" is an unknown command.
const Syntax* findCommand(const std::string& name) {
    for (const Syntax& s : kCommands)
        if (name == s.name) return &s;
    return nullptr;
}

const Syntax& syntaxOf(CommandKind kind) {
    for (const Syntax& s : kCommands)
        if (s.kind == kind) return s;
    return kCommands[0];
}

// The words of a line up to its comment: a "#" that begins a word starts one; inside a word it is
// part of the word ("screenshot a#b.png" writes a#b.png).
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w && w[0] != '#';)
        out.push_back(w);
    return out;
}

// A word as an error shows it: in quotes, bytes that are not printable as \xNN, and a very long
// word cut short, so a binary file or a megabyte token gives a one-line message.
std::string quoted(const std::string& s) {
    constexpr size_t kLongestShown = 40;
    static const char* hex = "0123456789abcdef";
    std::string shown;
    for (size_t i = 0; i < s.size() && i < kLongestShown; ++i) {
        // Unsigned, because a negative char would give a negative index into `hex`. Byte 0xE9 is
        // shown as \xe9.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        }
    }
    // The total tells the reader how much was cut: a word of 100 bytes shows its first 40, then
    // "... (100 bytes)".
    if (s.size() > kLongestShown) shown += "... (" + std::to_string(s.size()) + " bytes)";
    return "\"" + shown + "\"";
}

std::string whole(double bound) {
    return std::to_string(static_cast<long long>(bound));
}

// The whole word must be a number: "1.5x" stops at the x and fails. strtod also accepts "inf" and
// "nan", which isfinite turns away. `out` is written only on success.
bool parseNumber(const std::string& word, double* out) {
    const char* begin = word.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would look like a
    // failure here.
    errno = 0;
    double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool parseCount(const std::string& word, int* out) {
    const char* begin = word.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    // The range is tested while the value is still a long, so the cast to int below cannot lose
    // anything.
    if (end == begin || *end != '\0' || errno == ERANGE || v < 1 || v > kMostMoves) return false;
    *out = static_cast<int>(v);
    return true;
}

// For "XYN" this gives 2 and allowedArguments gives 3, so `move` takes two or three words.
int requiredArguments(const Syntax& s) {
    int n = 0;
    for (const char* a = s.arguments; *a; ++a)
        if (*a != 'N') ++n;
    return n;
}

int allowedArguments(const Syntax& s) {
    return static_cast<int>(std::string(s.arguments).size());
}

// Reads the arguments of one line into one Command. It keeps a reference to its Syntax, which must
// outlive it; the rows of kCommands do.
class LineParser {
  public:
    LineParser(const Syntax& syntax, int line) : syntax_(syntax) {
        command_.kind = syntax.kind;
        command_.line = line;
        command_.count = syntax.defaultCount;
    }

    // Reads the arguments into the command; the reason when one is wrong.
    std::string read(const std::vector<std::string>& args) {
        // This check has to precede the loop, which indexes the argument letters by word position
        // and would otherwise run past their end.
        int given = static_cast<int>(args.size());
        if (given < requiredArguments(syntax_) || given > allowedArguments(syntax_))
            return "expected " + quoted(syntax_.usage) + ", got " + std::to_string(given) +
                   (given == 1 ? " argument" : " arguments");
        // Counts the coordinates seen so far, across calls to readOne. It is what sends the third
        // and fourth numbers of a `drag` to its end point.
        int coordinate = 0;
        for (int i = 0; i < given; ++i) {
            std::string problem =
                readOne(syntax_.arguments[i], args[static_cast<size_t>(i)], coordinate);
            if (!problem.empty()) return problem;
        }
        return {};
    }

    const Command& command() const { return command_; }

  private:
    std::string readOne(char kind, const std::string& word, int& coordinate) {
        switch (kind) {
            case 'X':
            case 'Y': {
                double v = 0.0;
                if (!parseNumber(word, &v)) return "coordinate is not a number: " + quoted(word);
                if (std::fabs(v) > kFarthestCoordinate)
                    return "coordinate must be between " + whole(-kFarthestCoordinate) + " and " +
                           whole(kFarthestCoordinate) + ": " + quoted(word);
                // In the order the letters appear: "drag 1 2 3 4" sets from to (1, 2) and to to
                // (3, 4). No row of the table has more than four coordinates, so the index stays
                // within the array.
                float* slots[4] = {&command_.from.x, &command_.from.y, &command_.to.x,
                                   &command_.to.y};
                *slots[coordinate++] = static_cast<float>(v);
                return {};
            }
            case 'N':
                if (!parseCount(word, &command_.count))
                    return "count must be a whole number from 1 to " + std::to_string(kMostMoves) +
                           ": " + quoted(word);
                return {};
            case 'S':
                // The number is stored before its range is checked. That does no harm, since
                // parseScript drops the command when a problem is returned.
                if (!parseNumber(word, &command_.seconds) || command_.seconds < 0.0 ||
                    command_.seconds > kLongestWait)
                    return "seconds must be a number from 0 to " + whole(kLongestWait) + ": " +
                           quoted(word);
                return {};
            case 'K':
                if (word != "back") return "the only key is \"back\", not " + quoted(word);
                return {};
            // The remaining letter is F. The name is taken as it stands and is not checked here.
            default:
                command_.file = word;
                return {};
        }
    }

    const Syntax& syntax_;
    Command command_;
};

// Why a line cannot be read as words at all; empty when it can. `start` is where it begins in
// a script of `scriptBytes`.
std::string lineProblem(const std::string& line, size_t start, size_t scriptBytes) {
    // Named at the line that goes past the end, so the message points into the file.
    if (scriptBytes > kMostScriptBytes && start + line.size() >= kMostScriptBytes)
        return "the script is longer than " + std::to_string(kMostScriptBytes) + " bytes";
    if (line.size() > kLongestScriptLine)
        return "the line is longer than " + std::to_string(kLongestScriptLine) + " bytes";
    // A word would end at the NUL: "tap 1\0junk 1" is no "tap 1 1".
    size_t nul = line.find('\0');
    // Columns are counted from 1, so a NUL as the very first byte is at column 1.
    if (nul != std::string::npos)
        return "a NUL byte at column " + std::to_string(nul + 1) + ": " + quoted(line);
    return {};
}

// A number written with the fewest digits that read back (as the parser reads them) as the same
// float or double: plainly ("512.3", "0.6") where a few decimals do, in exponent form otherwise.
template <class T>
std::string shortest(T v) {
    char text[64];
    // Compares after converting to T, so a float needs only enough digits for a float: 0.1f is
    // satisfied by "0.1", though the double nearest 0.1 differs from it.
    auto readsBack = [&] { return static_cast<T>(std::strtod(text, nullptr)) == v; };
    // The limit keeps plain notation short and well inside the buffer. A tiny value such as 1e-12
    // prints as zero at all these precisions, fails to read back and falls through to the form
    // below.
    if (std::fabs(static_cast<double>(v)) < 1e7)
        for (int decimals = 0; decimals <= 9; ++decimals) {
            std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
            if (readsBack()) return text;
        }
    // Seventeen significant digits identify any finite double, so the loop finds a match by its
    // last round.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (readsBack()) break;
    }
    return text;
}

}  // namespace

Command makeCommand(CommandKind kind, engine::Vec2 at) {
    Command c;
    c.kind = kind;
    // Taken from the table, so a `drag` made here has 10 moves, as a parsed one without N does.
    c.count = syntaxOf(kind).defaultCount;
    c.from = at;
    return c;
}

std::string formatCommand(const Command& command) {
    const Syntax& syntax = syntaxOf(command.kind);
    const float coordinates[4] = {command.from.x, command.from.y, command.to.x, command.to.y};
    // Advances only on X and Y, mirroring the parser, so the coordinates are written in the order
    // they are read.
    int coordinate = 0;
    std::string line = syntax.name;
    for (const char* a = syntax.arguments; *a; ++a) {
        switch (*a) {
            case 'X':
            case 'Y':
                line += " " + shortest(coordinates[coordinate++]);
                break;
            case 'N':
                // A `drag` of 10 moves is written without its count, one of 12 ends in " 12".
                if (command.count != syntax.defaultCount)
                    line += " " + std::to_string(command.count);
                break;
            case 'S':
                line += " " + shortest(command.seconds);
                break;
            case 'K':
                line += " back";
                break;
            default:
                line += " " + command.file;
                break;
        }
    }
    return line;
}

std::string ScriptError::text() const {
    return "script:" + std::to_string(line) + ": " + message;
}

std::variant<Script, ScriptError> parseScript(const std::string& text) {
    Script script;
    // The byte-order mark many editors write at the start of a UTF-8 file is no command.
    static const std::string kByteOrderMark = "\xef\xbb\xbf";
    const bool marked = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    std::istringstream in(marked ? text.substr(kByteOrderMark.size()) : text);
    int lineNumber = 0;
    size_t start = marked ? kByteOrderMark.size() : 0;  // of the line, in the file
    for (std::string line; std::getline(in, line); start += line.size() + 1) {
        ++lineNumber;
        std::string problem = lineProblem(line, start, text.size());
        if (!problem.empty()) return ScriptError{lineNumber, problem};
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const Syntax* syntax = findCommand(w[0]);
        if (!syntax) return ScriptError{lineNumber, "unknown command " + quoted(w[0])};
        LineParser parser(*syntax, lineNumber);
        problem = parser.read({w.begin() + 1, w.end()});
        if (!problem.empty()) return ScriptError{lineNumber, problem};
        script.push_back(parser.command());
    }
    return script;
}

}  // namespace player
