// The player's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace player {

// Which renderer draws: the software one (SDL's, on the CPU) or OpenGL ES 2.
enum class RendererChoice { Software, Gles };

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
    std::optional<std::string> record;  // "-" is standard output
    // None given: software headless; in a window, OpenGL ES 2 where a context can be had.
    std::optional<RendererChoice> renderer;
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
