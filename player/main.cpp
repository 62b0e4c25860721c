// makeover: plays the game in a window or headless, optionally driven by a script.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/game_app.h"
#include "game/screen_list.h"
#include "player/player.h"
#include "player/stop_signals.h"

namespace {

namespace fs = std::filesystem;
using player::kExitBadCommandLine;
using player::kExitCannotRun;
using player::report;

int badCommandLine(const std::string& message) {
    report(message);
    std::fputs("\n", stderr);
    std::fputs(player::usageText(), stderr);
    return kExitBadCommandLine;
}

// Reads and checks the whole script; 0, or the exit status when it cannot be used.
int loadScript(const std::string& file, player::Script* script) {
    std::error_code ec;
    // A folder opens, and reads as an empty script.
    if (fs::is_directory(file, ec)) {
        report("cannot read the script " + file + ": it is a folder");
        return kExitBadCommandLine;
    }
    std::ifstream in(file, std::ios::binary);
    // One byte past the most a script may hold is enough to refuse a larger one.
    std::string text(player::kMostScriptBytes + 1, '\0');
    if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!in.is_open() || in.bad()) {
        // Stopped while it waited for the script (a named pipe nobody writes yet).
        if (int signal = player::stopSignal()) return player::exitStatusFor(signal);
        report("cannot read the script " + file + ": " + std::strerror(errno));
        return kExitBadCommandLine;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    auto parsed = player::parseScript(text);
    if (auto error = std::get_if<player::ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s\n", error->text().c_str());
        return kExitBadCommandLine;
    }
    *script = std::get<player::Script>(std::move(parsed));
    return 0;
}

fs::path executableFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

// The content pack next to the executable (an installed or moved build), else the one built
// with it; 0, or the exit status when there is none.
int findAssets(const char* argv0, player::Options* options) {
    std::error_code ec;
    if (options->assets) {
        if (fs::is_directory(*options->assets, ec)) return 0;
        return badCommandLine("--assets " + *options->assets + ": no such folder");
    }
    std::vector<fs::path> candidates = {executableFolder(argv0) / ".." / "assets"};
#ifdef MAKEOVER_ASSETS_DIR
    candidates.emplace_back(MAKEOVER_ASSETS_DIR);
#endif
    std::string looked;
    for (const fs::path& dir : candidates) {
        if (fs::is_directory(dir, ec)) {
            options->assets = fs::weakly_canonical(dir, ec).string();
            return 0;
        }
        looked += (looked.empty() ? "" : ", ") + dir.lexically_normal().string();
    }
    report("cannot find the content pack (looked in " + looked +
           "); build it or pass --assets DIR");
    return kExitCannotRun;
}

}  // namespace

int main(int argc, char** argv) {
    player::catchStopSignals();
    player::CommandLine cl = player::parseCommandLine({argv + 1, argv + argc});
    if (!cl.error.empty()) return badCommandLine(cl.error);
    if (cl.options.help) {
        std::fputs(player::usageText(), stdout);
        return player::kExitOk;
    }
    player::Script script;
    if (cl.options.script)
        if (int status = loadScript(*cl.options.script, &script)) return status;
    if (int status = findAssets(argv[0], &cl.options)) return status;

    game::resetProcessState();
    game::installScreens();
    game::GameApp game;
    player::Player p(std::move(cl.options), std::move(script));
    return p.run(game);
}
