// makeover-assets: checks a content folder against everything the game names, before a child
// meets what it breaks.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets_check/check.h"
#include "assets_check/command_line.h"
#include "assets_check/contact_sheet.h"
#include "assets_check/json_report.h"
#include "engine/log.h"

namespace {

// The desktop player built beside this program.
std::string playerBesideUs() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("makeover") : (self.parent_path() / "makeover").string();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace assets_check;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const PlayThrough defaults{playerBesideUs(), MAKEOVER_SCRIPTS_DIR, MAKEOVER_ASSETS_DIR};
    Options options;
    std::string error;
    if (!parseOptions(args, defaults, &options, &error)) {
        std::fprintf(stderr, "makeover-assets: %s\n\n%s", error.c_str(), usage().c_str());
        return kExitUnreadable;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return kExitClean;
    }
    // Outputs are checked before the run, so a long check never ends without its report.
    if (options.json && !writeFile(*options.json, "")) {
        std::fprintf(stderr, "makeover-assets: cannot write %s\n", options.json->c_str());
        return kExitUnreadable;
    }
    SheetFolder sheet;
    if (options.html && !sheet.open(*options.html, &error)) {
        std::fprintf(stderr, "makeover-assets: %s\n", error.c_str());
        return kExitUnreadable;
    }
    // The game's own log lines would drown the summary; the report says what matters of them.
    engine::setLogStream(nullptr);
    const Report report =
        checkFolder(options.folder, options.play, options.html ? &sheet : nullptr);
    std::fputs(summary(report).c_str(), report.folderUnreadable ? stderr : stdout);
    bool written = true;
    if (options.json) written = writeFile(*options.json, toJson(report)) && written;
    if (options.html) written = sheet.write(kContactSheetPage, contactSheet(report)) && written;
    if (!written) {
        std::fprintf(stderr, "makeover-assets: a report could not be written\n");
        return kExitUnreadable;
    }
    return report.exitStatus();
}
