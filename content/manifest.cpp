/*
 * Reads manifest text into a flat list of entries. Each line is cut into tokens, its name pattern
 * is expanded into a family of names, and the variables that made each name are substituted into
 * that entry's settings. The helpers throw a LineError without a position, and parseManifest adds
 * the file and line. Settings stay text until a Params getter converts them, so a malformed number
 * surfaces when it is asked for and not while parsing.
 */
#include "content/manifest.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace content {

ManifestError::ManifestError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), line_(line) {}

namespace {

// Thrown inside this file for a bad line; turned into a ManifestError with the line number.
struct LineError {
    // Not a std::exception, so handlers for that type do not catch it; parseManifest has to
    // convert it before it leaves.
    std::string what;
};

// ---- Params ----------------------------------------------------------------------------------

bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        // std::stoi throws both when there are no digits and when the number overflows int; either
        // way the caller just gets false.
        out = std::stoi(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    // The whole text must be used: "12px" stops after 2 of 4 characters and is refused. `out` has
    // been changed by then, so it counts only when the result is true.
    return used == s.size();
}

// Works like parseInt, with the forms std::stof accepts, so "1e3" gives 1000.
bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stof(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size();
}

// ---- Tokens ----------------------------------------------------------------------------------

// Splits a line at blanks; a double-quoted stretch (which may hold blanks) belongs to its token.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    std::string current;
    // Kept apart from current.empty() so that a pair of quotes with nothing between them still
    // makes an empty token.
    bool inToken = false;
    bool quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            // Quotes may open in the middle of a token and are dropped: a"b c"d becomes the one
            // token ab cd.
            quoted = true;
            inToken = true;
        } else if (c == '#') {
            // Outside quotes a '#' ends the line even inside a token, so a#b yields a; a value
            // that holds '#' must be quoted.
            break;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inToken) tokens.push_back(current);
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (quoted) throw LineError{"unterminated quote"};
    if (inToken) tokens.push_back(current);
    return tokens;
}

// ---- Name families ---------------------------------------------------------------------------

// Families multiply: three groups of a thousand would be a billion names. These bound what one
// line and the whole manifest may name.
constexpr size_t kMostNamesPerLine = 10000;
constexpr size_t kMostFiles = 100000;

// Values stay text, so the leading zeros of "01" survive into names and settings.
struct Group {
    std::string variable;
    std::vector<std::string> values;
};

// A name split into literal pieces and groups: literal[0] group[0] literal[1] ... literal[n].
struct NamePattern {
    // Holds one more item than `groups`; neighbouring groups have an empty literal between them.
    std::vector<std::string> literals;
    std::vector<Group> groups;
};

std::string padded(int value, size_t width) {
    std::string digits = std::to_string(value);
    // Only ever lengthens: 3 at width 2 gives "03", while 100 at width 2 stays "100".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::vector<std::string> groupValues(const std::string& group) {
    std::vector<std::string> values;
    size_t dash = group.find('-');
    // A comma decides for a list even when there is a dash, so "a-b,c" means the values "a-b" and
    // "c". Text with neither is a list of one.
    if (group.find(',') == std::string::npos && dash != std::string::npos) {
        std::string low = group.substr(0, dash);
        std::string high = group.substr(dash + 1);
        int from = 0;
        int to = 0;
        // The split is at the first dash, so "-1-5" has an empty lower bound and is refused.
        if (!parseInt(low, from) || !parseInt(high, to) || from < 0) {
            throw LineError{"bad range '" + group + "' (want FROM-TO, e.g. 1-5 or 01-15)"};
        }
        if (from > to) throw LineError{"empty range '" + group + "'"};
        // Allows up to 1000 values: 0-999 passes and 0-1000 does not.
        if (to - from > 999) throw LineError{"range '" + group + "' is too long"};
        // The lower bound sets the width: 8-10 gives 8, 9, 10 and 08-10 gives 08, 09, 10.
        for (int v = from; v <= to; ++v)
            values.push_back(padded(v, low.size()));
        return values;
    }
    std::stringstream list(group);
    std::string value;
    while (std::getline(list, value, ',')) {
        if (value.empty()) throw LineError{"empty value in list '" + group + "'"};
        values.push_back(value);
    }
    // Reached for "{F=}", where getline reads nothing. A group without values would make the whole
    // family vanish.
    if (values.empty()) throw LineError{"empty group"};
    return values;
}

NamePattern parseNamePattern(const std::string& name) {
    NamePattern pattern;
    std::string literal;
    std::set<std::string> seen;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '}') throw LineError{"'}' without '{' in name"};
        if (name[i] != '{') {
            literal += name[i];
            continue;
        }
        // Takes the first '}' after the brace, so groups cannot nest.
        size_t close = name.find('}', i);
        if (close == std::string::npos) throw LineError{"unterminated '{' in name"};
        std::string body = name.substr(i + 1, close - i - 1);
        size_t eq = body.find('=');
        if (eq == std::string::npos || eq == 0) {
            throw LineError{"group '{" + body + "}' needs VAR=VALUES"};
        }
        Group group{body.substr(0, eq), groupValues(body.substr(eq + 1))};
        // A binding holds one value per variable, so a second group of the same name would
        // overwrite the first.
        if (!seen.insert(group.variable).second) {
            throw LineError{"variable '" + group.variable + "' used twice in name"};
        }
        // Pushed even when empty, which keeps literals[g] directly before groups[g].
        pattern.literals.push_back(literal);
        literal.clear();
        pattern.groups.push_back(std::move(group));
        i = close;
    }
    // The text after the last group, possibly empty. It also ensures that literals[0] exists for a
    // name without groups, as expand requires.
    pattern.literals.push_back(literal);
    return pattern;
}

// How many names the family has, counted only as far as the limit.
size_t familySize(const NamePattern& pattern) {
    size_t names = 1;
    for (const Group& group : pattern.groups) {
        names *= group.values.size();
        // Stopping here keeps the product from overflowing. 100 x 100 passes as 10000; a further
        // group of 2 makes 20000 and ends the count, so a result above the limit says only that it
        // was exceeded.
        if (names > kMostNamesPerLine) break;
    }
    return names;
}

using Binding = std::map<std::string, std::string>;

// Every name of the family with the variable values that made it, leftmost group slowest.
std::vector<std::pair<std::string, Binding>> expand(const NamePattern& pattern) {
    // Begins with one unfinished name, and each group then replaces every prefix by one copy per
    // value. "a{F=1-2}_{K=x,y}" grows from a to a1_, a2_ and then to a1_x, a1_y, a2_x, a2_y.
    std::vector<std::pair<std::string, Binding>> out{{pattern.literals[0], {}}};
    for (size_t g = 0; g < pattern.groups.size(); ++g) {
        std::vector<std::pair<std::string, Binding>> next;
        for (const auto& [prefix, binding] : out) {
            for (const std::string& value : pattern.groups[g].values) {
                Binding b = binding;
                b[pattern.groups[g].variable] = value;
                next.emplace_back(prefix + value + pattern.literals[g + 1], std::move(b));
            }
        }
        out = std::move(next);
    }
    return out;
}

// Makes a single pass, so inserted values are not searched for variables again. With F bound to
// 03, "{F}.png" becomes "03.png". A name without groups has an empty binding, so any '{' in its
// settings is an error.
std::string substitute(const std::string& text, const Binding& binding) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        size_t close = text.find('}', i);
        if (close == std::string::npos) throw LineError{"unterminated '{' in '" + text + "'"};
        std::string variable = text.substr(i + 1, close - i - 1);
        auto it = binding.find(variable);
        if (it == binding.end()) {
            throw LineError{"unknown variable '{" + variable + "}' in '" + text + "'"};
        }
        out += it->second;
        i = close;
    }
    return out;
}

// ---- Lines -----------------------------------------------------------------------------------

void parseSize(const std::string& token, Entry& entry) {
    // Splits at the first 'x'; in "84x84x2" the rest is "84x2", which parseInt refuses.
    size_t x = token.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string::npos || !parseInt(token.substr(0, x), w) ||
        !parseInt(token.substr(x + 1), h)) {
        throw LineError{"bad size '" + token + "' (want WIDTHxHEIGHT, e.g. 84x84)"};
    }
    if (w < 1 || h < 1 || w > 4096 || h > 4096) {
        throw LineError{"size '" + token + "' out of range (1 to 4096 pixels a side)"};
    }
    entry.width = w;
    entry.height = h;
}

Kind parseKind(const std::string& token) {
    if (token == "image") return Kind::Image;
    if (token == "particle") return Kind::Particle;
    if (token == "sound") return Kind::Sound;
    throw LineError{"unknown kind '" + token + "' (want image, particle or sound)"};
}

// Runs on finished names, after list values are filled in. Separators and the two dot names are
// refused because generatePack joins the name to its output folder.
bool validFileName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        // Control characters include the newline, which would split a name in the one-per-line
        // manifest.txt. The cast matters where char is signed: bytes above 0x7F would be negative
        // and fail the test.
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// Needs at least one token, which parseManifest ensures by skipping empty lines. Tokens are taken
// strictly in order, with `next` marking the first one not yet used.
std::vector<Entry> parseLine(const std::vector<std::string>& tokens, int lineNumber) {
    Entry base;
    base.line = lineNumber;
    base.kind = parseKind(tokens[0]);
    size_t next = 1;
    if (tokens.size() <= next) throw LineError{"missing file name"};
    const std::string namePattern = tokens[next++];
    if (base.kind == Kind::Image) {
        if (tokens.size() <= next) throw LineError{"missing size"};
        parseSize(tokens[next++], base);
    }
    if (tokens.size() <= next) {
        throw LineError{base.kind == Kind::Image      ? "missing painter"
                        : base.kind == Kind::Particle ? "missing particle look"
                                                      : "missing sound voice"};
    }
    base.how = tokens[next++];
    // Kept unsubstituted because the values can differ for each name of the family.
    std::vector<std::pair<std::string, std::string>> rawParams;
    for (; next < tokens.size(); ++next) {
        // Only the first '=' separates, so a value may hold more of them or be empty; an empty key
        // is refused.
        size_t eq = tokens[next].find('=');
        if (eq == std::string::npos || eq == 0) {
            throw LineError{"expected key=value, got '" + tokens[next] + "'"};
        }
        rawParams.emplace_back(tokens[next].substr(0, eq), tokens[next].substr(eq + 1));
    }

    NamePattern pattern = parseNamePattern(namePattern);
    // Has to precede expand, which would otherwise build the oversized family in memory.
    if (familySize(pattern) > kMostNamesPerLine) {
        throw LineError{"'" + namePattern + "' names more than " +
                        std::to_string(kMostNamesPerLine) + " files"};
    }
    std::vector<Entry> entries;
    for (auto& [name, binding] : expand(pattern)) {
        if (!validFileName(name)) throw LineError{"bad file name '" + name + "'"};
        // The copy brings kind, size, `how` and line number; only the name and settings are filled
        // in per file.
        Entry entry = base;
        entry.name = name;
        for (const auto& [key, value] : rawParams) {
            if (entry.params.has(key)) throw LineError{"key '" + key + "' given twice"};
            entry.params.set(key, substitute(value, binding));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

// ---- Params ----------------------------------------------------------------------------------

std::string Params::text(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) throw std::invalid_argument("missing '" + key + "='");
    return it->second;
}

// The fallback stands in for an absent key only; "key=" returns its empty text.
std::string Params::text(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

int Params::integer(const std::string& key) const {
    int value = 0;
    if (!parseInt(text(key), value)) {
        throw std::invalid_argument("'" + key + "=" + text(key) + "' is not a whole number");
    }
    return value;
}

// A value that is present but malformed throws and does not turn into the fallback. number()
// follows the same rule.
int Params::integer(const std::string& key, int fallback) const {
    return has(key) ? integer(key) : fallback;
}

float Params::number(const std::string& key, float fallback) const {
    if (!has(key)) return fallback;
    float value = 0;
    if (!parseFloat(text(key), value)) {
        throw std::invalid_argument("'" + key + "=" + text(key) + "' is not a number");
    }
    return value;
}

Point Params::point(const std::string& key) const {
    std::string value = text(key);
    // "10,-2.5" gives x = 10 and y = -2.5. A third number stays in the second part, as "4,5" does
    // from "3,4,5", and is refused there.
    size_t comma = value.find(',');
    Point p;
    if (comma == std::string::npos || !parseFloat(value.substr(0, comma), p.x) ||
        !parseFloat(value.substr(comma + 1), p.y)) {
        throw std::invalid_argument("'" + key + "=" + value + "' is not a point X,Y");
    }
    return p;
}

// ---- Manifest --------------------------------------------------------------------------------

Manifest parseManifest(std::istream& in, const std::string& fileName) {
    Manifest manifest;
    manifest.file = fileName;
    // Maps each name to the line that first produced it, for the duplicate message.
    std::map<std::string, int> firstLine;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // getline leaves the '\r' of Windows line ends in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            std::vector<std::string> tokens = tokenize(line);
            // Blank and comment-only lines end here but have been counted, so later line numbers
            // stay right.
            if (tokens.empty()) continue;
            std::vector<Entry> entries = parseLine(tokens, lineNumber);
            if (manifest.entries.size() + entries.size() > kMostFiles) {
                throw LineError{"the manifest names more than " + std::to_string(kMostFiles) +
                                " files"};
            }
            for (Entry& entry : entries) {
                // emplace leaves an existing name alone, so `it` then shows the earlier line.
                // Repeats within one family, as from {K=a,a}, are caught too. The name must be
                // read before the entry is moved below.
                auto [it, fresh] = firstLine.emplace(entry.name, lineNumber);
                if (!fresh) {
                    throw LineError{"'" + entry.name + "' already listed on line " +
                                    std::to_string(it->second)};
                }
                manifest.entries.push_back(std::move(entry));
            }
        } catch (const LineError& e) {
            throw ManifestError(fileName, lineNumber, e.what);
        }
    }
    return manifest;
}

Manifest loadManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ManifestError(path, 0, "cannot open the manifest");
    return parseManifest(in, path);
}

std::vector<std::string> manifestNames(const Manifest& manifest) {
    std::vector<std::string> names;
    names.reserve(manifest.entries.size());
    for (const Entry& entry : manifest.entries)
        names.push_back(entry.name);
    return names;
}

std::string defaultManifestPath() {
    // The path comes from a macro and is therefore fixed when the program is compiled.
    return MAKEOVER_CONTENT_MANIFEST;
}

std::vector<std::string> manifestNames() {
    // Loads and parses the file again at each call, and throws ManifestError if it cannot be
    // opened or has a bad line.
    return manifestNames(loadManifest(defaultManifestPath()));
}

}  // namespace content
