/*
 * Turns the program's arguments into Options, or into one error sentence for the terminal.
 * parseOptions starts from the caller's default play-through paths, lets options replace them, and
 * then checks the result as a whole: a folder must be given, and neither output path may lie
 * inside it. Nothing is opened or written here; isInside only resolves paths against the disk.
 */
#include "assets_check/command_line.h"

#include <filesystem>
#include <system_error>

namespace assets_check {

namespace fs = std::filesystem;

// The text is laid out by hand for a terminal, and its defaults and exit statuses are promises
// made by other code, so change them together.
std::string usage() {
    return "usage: makeover-assets check DIR [--json FILE] [--html DIR] [--player FILE]\n"
           "                                  [--scripts DIR] [--reference DIR]\n"
           "\n"
           "Checks a content folder against every picture, particle file and sound the game\n"
           "names: missing, unreadable and unnamed files, touch targets and hint hands, drags,\n"
           "picture sizes and texture memory, sounds and their loudness, particle files, and\n"
           "the played-through scripts run with the folder as assets. A short summary goes to\n"
           "the terminal.\n"
           "\n"
           "  --json FILE      the whole report as JSON\n"
           "  --html DIR       a contact sheet, DIR/index.html, that opens from a local file\n"
           "  --player FILE    the desktop player the scripts run in (default: the makeover\n"
           "                   beside this program)\n"
           "  --scripts DIR    where the played-through scripts are (default: the game's own)\n"
           "  --reference DIR  the game's own pictures the scripts' runs are held to (default:\n"
           "                   the content pack built with this program)\n"
           "\n"
           "Exit status: 0 clean, 1 findings a child would meet, 2 the folder could not be read\n"
           "(or the command line is wrong, or a report could not be written).\n";
}

// Compares whole path components after resolving links and "..", not characters: "/a/pack2" is not
// inside "/a/pack", though the text begins the same. A path equal to the folder counts as inside.
// weakly_canonical also takes paths whose last parts don't exist yet, as a report file's may not.
bool isInside(const std::string& path, const std::string& folder) {
    std::error_code error;
    const fs::path p = fs::weakly_canonical(fs::absolute(path), error);
    const fs::path f = fs::weakly_canonical(fs::absolute(folder), error);
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

// On false, *error is set and *out may be half filled, so it must not be used. On true with help
// set, the folder may be empty and the output paths have not been checked.
bool parseOptions(const std::vector<std::string>& args, const PlayThrough& defaults, Options* out,
                  std::string* error) {
    *out = {};
    out->play = defaults;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out->help = true;
        return true;
    }
    if (args.empty() || args[0] != "check") {
        *error = "the one command is: makeover-assets check DIR";
        return false;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option that takes a value points this at its destination, and the shared code at
        // the end of the loop stores the next argument there. When an option is repeated, the last
        // value wins.
        std::string* value = nullptr;
        if (a == "--json") {
            // The optional has to hold a string before its address can be taken.
            out->json.emplace();
            value = &*out->json;
        } else if (a == "--html") {
            out->html.emplace();
            value = &*out->html;
        } else if (a == "--player") {
            value = &out->play.player;
        } else if (a == "--scripts") {
            value = &out->play.scripts;
        } else if (a == "--reference") {
            value = &out->play.reference;
        } else if (a == "--help" || a == "-h") {
            out->help = true;
            // Help ends the parsing at once, so mistakes later on the line go unreported.
            return true;
        } else if (!a.empty() && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else if (out->folder.empty()) {
            // The folder takes no value, so it skips the shared code below, which would otherwise
            // consume the next argument.
            out->folder = a;
            continue;
        } else {
            *error = "one folder is checked at a time (" + out->folder + " and " + a + ")";
            return false;
        }
        // Steps onto the value, so the loop's own increment then moves past it. Only an absent or
        // empty value is refused: in "--json --html", the text "--html" is taken as the file name.
        if (++i >= args.size() || args[i].empty()) {
            *error = a + " needs a value";
            return false;
        }
        *value = args[i];
    }
    // Tested after the loop because the folder may stand before, between or after the options.
    if (out->folder.empty()) {
        *error = "which folder? makeover-assets check DIR";
        return false;
    }
    // Nothing the check writes may land in the folder it reads: it would be a file the game never
    // names, and the pack's own files must stay as they are.
    if (out->html && isInside(*out->html, out->folder)) {
        *error = "--html " + *out->html + " lies inside the folder checked";
        return false;
    }
    if (out->json && isInside(*out->json, out->folder)) {
        *error = "--json " + *out->json + " lies inside the folder checked";
        return false;
    }
    return true;
}

}  // namespace assets_check
