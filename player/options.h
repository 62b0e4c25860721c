// The player's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace player {

struct Options {
    std::optional<std::string> assets;  // none given: the content pack built with the player
    int width = 1024;
    int height = 768;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<double> seconds;
    std::optional<std::string> trace;  // "-" is standard output
    std::optional<std::string> dumpScene;
    std::optional<std::string> screenshot;
    bool help = false;
};

struct CommandLine {
    Options options;
    // Empty when the command line is good.
    std::string error;
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

const char* usageText();

}  // namespace player
