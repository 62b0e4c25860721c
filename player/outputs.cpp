#include "player/outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "player/output_file.h"
#include "player/scene_dump.h"
#include "player/screenshot.h"

namespace player {
namespace {

bool report(const std::string& error) {
    std::fprintf(stderr, "makeover: %s\n", error.c_str());
    return false;
}

// One file the run reads or writes, as an error names it.
struct Use {
    std::string name;  // "--trace", "screenshot"
    int line = 0;      // of the script, for its own commands
    std::string text() const {
        return line ? name + " on line " + std::to_string(line) : std::string(name);
    }
};

// One key for every name of a file: its device and inode when it exists (a link or another
// path to it is the same file), else its path made whole.
std::string fileKey(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) == 0)
        return "inode " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::weakly_canonical(file, ec);
    return "path " + (ec ? file : whole.string());
}

// A terminal or /dev/null loses nothing when two outputs share it.
bool isSharable(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Whether `file`, its links followed, lies inside `folder` (or is it).
bool isInside(const std::string& file, const std::string& folder) {
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::weakly_canonical(file, ec);
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    auto [end, at] = std::mismatch(root.begin(), root.end(), whole.begin(), whole.end());
    return end == root.end();
}

class OutputCheck {
  public:
    // Outputs are refused inside `assets`, the content pack they would overwrite.
    explicit OutputCheck(std::optional<std::string> assets) : assets_(std::move(assets)) {}

    // The first problem met is kept; later ones are not looked for.
    void add(const Use& use, const std::string& file, bool isOutput = true) {
        if (!problem_.empty()) return;
        std::string kind = isOutput ? outputProblem(file) : std::string();
        if (!kind.empty()) {
            fail(use, file + ": " + kind);
            return;
        }
        if (isOutput && !isSharable(file) && assets_ && isInside(file, *assets_)) {
            fail(use, file + ": it is inside the content pack " + *assets_);
            return;
        }
        if (isSharable(file)) return;
        auto [at, fresh] = owners_.emplace(fileKey(file), use);
        const Use& owner = at->second;
        // The script's own screenshots (or dumps) may replace each other, as a script asks.
        bool again = owner.line && use.line && owner.name == use.name;
        if (!fresh && !again) fail(use, "names the same file as " + owner.text() + ": " + file);
    }
    const std::string& problem() const { return problem_; }

  private:
    void fail(const Use& use, const std::string& why) {
        // A script's line is named as its other errors are.
        problem_ =
            use.line ? ScriptError{use.line, use.name + " " + why}.text() : use.name + " " + why;
    }

    std::optional<std::string> assets_;
    std::map<std::string, Use> owners_;
    std::string problem_;
};

}  // namespace

bool saveScreenshot(Stage& stage, const std::string& file) {
    std::optional<sdl::FrameCapture> frame = stage.capture();
    if (!frame) return report("cannot read back the frame for " + file);
    std::string error;
    return writePng(*frame, file, &error) || report(error);
}

bool saveSceneDump(const engine::App& app, const std::string& file) {
    std::string error;
    return writeSceneDump(app, file, &error) || report(error);
}

std::string outputsProblem(const Options& options, const Script& script) {
    OutputCheck check(options.assets);
    if (options.script) check.add({"--script"}, *options.script, false);
    if (options.trace && *options.trace != "-") check.add({"--trace"}, *options.trace);
    if (options.record && *options.record != "-") check.add({"--record"}, *options.record);
    // Two outputs on standard output would be read as one.
    if (options.trace && options.record && *options.trace == "-" && *options.record == "-")
        return "--record names the same file as --trace: standard output";
    if (options.dumpScene) check.add({"--dump-scene"}, *options.dumpScene);
    if (options.screenshot) check.add({"--screenshot"}, *options.screenshot);
    for (const Command& c : script) {
        if (c.kind == CommandKind::Screenshot) check.add({"screenshot", c.line}, c.file);
        if (c.kind == CommandKind::Dump) check.add({"dump", c.line}, c.file);
    }
    return check.problem();
}

}  // namespace player
