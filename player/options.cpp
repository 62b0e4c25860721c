/*
 * Turns the player's arguments into an Options value or an error text, and builds the help text.
 * The parser looks an argument up in a table that pairs an option name with a reader; the reader
 * stores the value and returns an empty string, or returns the reason it refused it, which ends
 * the parse. Only the form of a value is judged here: whether a file or folder can be used is
 * found out later, by the code that runs with the options. The error must be looked at before the
 * options, since a failed parse leaves them partly filled.
 */
#include "player/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "backends/sdl/mixer_audio.h"
#include "backends/sdl/sound_file.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/particle_file.h"
#include "player/script.h"

namespace player {
namespace {

// The largest window or headless frame we accept: an 8K monitor's, either way up. A frame is
// held several times over (window, renderer, read-back, PNG): at 16384 x 16384 that is
// gigabytes.
constexpr long kLongestSide = 7680;
constexpr long kShortSideAtMost = 4320;  // of a frame with a side of kLongestSide
// 7680 x 4320 = 33177600 pixels. Both sides may stay under kLongestSide and still be too much
// together: 5760x5760 just fits, 6000x6000 (36000000) does not.
constexpr long kMostPixels = kLongestSide * kShortSideAtMost;

// Splits at the first "x", so "1024x768" gives "1024" and "768", while in "10x20x30" the second
// half "20x30" fails the digit check. On false, w and h may already have been overwritten, as in
// "800x0", which leaves 800 in w.
bool parseSize(const std::string& text, int* w, int* h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Digits only, checked before strtol, which would otherwise accept leading spaces and a sign
    // and stop quietly at trailing text. The empty check refuses "x768" and "1024x".
    auto side = [](const std::string& s, int* out) {
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
        // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good number.
        errno = 0;
        long v = std::strtol(s.c_str(), nullptr, 10);
        if (errno == ERANGE || v < 1 || v > kLongestSide) return false;
        *out = static_cast<int>(v);
        return true;
    };
    // The order matters: the product is taken only when both sides have been read, so it never
    // uses a value left from before.
    return side(text.substr(0, x), w) && side(text.substr(x + 1), h) &&
           long{*w} * long{*h} <= kMostPixels;
}

// Takes what strtod takes, so "2", "0.5" and "1e1" are all good. The output is written only on
// success.
bool parseSeconds(const std::string& text, double* out) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod reads nothing from it and leaves end at the
    // terminating NUL, which would pass as 0. The test on *end refuses trailing text such as "5s",
    // and isfinite refuses the "inf" and "nan" that strtod accepts.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0.0 ||
        v > kLongestWait)
        return false;
    *out = v;
    return true;
}

// Reads an option's value into the options; the reason when the value is no good.
using ValueReader = std::function<std::string(Options&, const std::string&)>;

// An entry without a reader takes no value, so the parser leaves the argument after it to be read
// as an option.
struct OptionRule {
    const char* name;
    ValueReader read;  // empty for a flag
};

// The reader for options whose text is stored as given. It returns the empty string that means no
// error, and a repeated option replaces the earlier value.
std::string keep(std::optional<std::string>& slot, const std::string& value) {
    slot = value;
    return {};
}

// Built on the first call and kept for the life of the program, so the parser can hold a pointer
// to an entry. A new option needs an entry here and its lines in usageText, which is written by
// hand.
const std::vector<OptionRule>& optionTable() {
    static const std::vector<OptionRule> table = {
        {"--assets", [](Options& o, const std::string& v) { return keep(o.assets, v); }},
        {"--size",
         [](Options& o, const std::string& v) -> std::string {
             if (parseSize(v, &o.width, &o.height)) return {};
             return "--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kLongestSide) +
                    " each, at most " + std::to_string(kLongestSide) + "x" +
                    std::to_string(kShortSideAtMost) + " in all), not \"" + v + "\"";
         }},
        {"--headless", nullptr},
        {"--script", [](Options& o, const std::string& v) { return keep(o.script, v); }},
        {"--seconds",
         [](Options& o, const std::string& v) -> std::string {
             // Read into a local first, so a refused value leaves o.seconds unset.
             double s = 0.0;
             if (!parseSeconds(v, &s))
                 return "--seconds wants a number from 0 to " +
                        std::to_string(static_cast<int>(kLongestWait)) + ", not \"" + v + "\"";
             // A given 0 is not the same as no value: the optional is then set, and playOn
             // receives a time of zero instead of none.
             o.seconds = s;
             return {};
         }},
        {"--trace", [](Options& o, const std::string& v) { return keep(o.trace, v); }},
        {"--dump-scene", [](Options& o, const std::string& v) { return keep(o.dumpScene, v); }},
        {"--screenshot", [](Options& o, const std::string& v) { return keep(o.screenshot, v); }},
        {"--record", [](Options& o, const std::string& v) { return keep(o.record, v); }},
        {"--renderer",
         [](Options& o, const std::string& v) -> std::string {
             if (v != "software" && v != "gles")
                 return "--renderer wants software or gles, not \"" + v + "\"";
             // Only the two accepted names get this far, so anything but "gles" is "software".
             // Setting the field at all also rules out falling back: with Gles chosen, openWindow
             // reports an error instead of trying SDL's renderer.
             o.renderer = v == "gles" ? RendererChoice::Gles : RendererChoice::Software;
             return {};
         }},
        {"--help", nullptr},
    };
    return table;
}

// A new flag needs a line here as well as its table entry; with the entry alone it would be
// accepted and do nothing.
void setFlag(Options& o, const std::string& name) {
    if (name == "--headless") o.headless = true;
    if (name == "--help") o.help = true;
}

// An option's value may be "-" (standard output) but never another option.
bool isValue(const std::string& arg) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // single dash passes: "--seconds -5" reaches parseSeconds, which refuses it with the allowed
    // range.
    return arg == "-" || arg.rfind("--", 0) != 0;
}

// Drops any fraction, so a limit held as a floating-point value prints as "60" where
// std::to_string would give "60.000000".
std::string number(double v) {
    return std::to_string(static_cast<long long>(v));
}

// Counts units of 1048576 bytes and rounds down: 1572864 bytes print as "1 MB", and a limit below
// one unit would print as "0 MB".
std::string megabytes(size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

// What no real device, script or file comes near; past it, what is asked for is refused with
// the reason (a file once, and the game plays on).
std::string limitsText() {
    // The figures come from the named constants, so they follow a changed limit; the words and the
    // column padding are fixed and need checking by eye when a figure grows longer.
    return "Limits:\n"
           "  --size             at most " +
           number(kLongestSide) + " pixels a side and " + number(kLongestSide) + "x" +
           number(kShortSideAtMost) +
           " in all (an 8K monitor)\n"
           "  a script           at most " +
           megabytes(kMostScriptBytes) + ", lines of at most " + number(kLongestScriptLine) +
           " bytes, no NUL byte\n"
           "  outputs            a regular file, a terminal or /dev/null, never a named pipe,\n"
           "                     none inside the content pack, each checked before the run;\n"
           "                     no two outputs (nor an output and the script) one file\n"
           "  memory             at most " +
           megabytes(engine::kMemoryCeiling) +
           " decoded at once (pictures, textures, copies, effects,\n"
           "                     what decodes now); past it a picture waits for room\n"
           "  sounds             WAV or MP3 of at most " +
           megabytes(engine::kMaxSoundFileBytes) + ", " + number(sdl::kLowestSoundRate) + " to " +
           number(sdl::kHighestSoundRate) + " Hz, 1 to " + number(sdl::kMostSoundChannels) +
           " channels;\n"
           "                     an effect plays at most " +
           number(sdl::kLongestEffectSeconds) + " s (music any time) from at most " +
           megabytes(sdl::kMostEffectDataBytes) +
           " of\n"
           "                     sound data; all effects keep at most " +
           megabytes(sdl::kMostEffectBytes) +
           " decoded\n"
           "  pictures           PNG of at most " +
           megabytes(engine::kMaxPictureFileBytes) + ", " + number(engine::kMaxImageSide) +
           " pixels a side and " + megabytes(engine::kMaxPictureBytes) +
           " decoded,\n"
           "                     and what decoding it takes at once within the memory above\n"
           "  particle files     at most " +
           megabytes(engine::kMaxParticleFileBytes) + " and " +
           number(static_cast<double>(engine::kMaxPlistElements)) +
           " XML elements; one emitter holds at most\n"
           "                     " +
           number(engine::kMostParticlesAlive) + " particles and makes " +
           number(engine::kMostParticlesBornPerSecond) + " a second, all together " +
           number(static_cast<double>(engine::kMostParticlesAliveInAll)) + " and " +
           number(engine::kMostParticlesBornPerSecondInAll) + "\n";
}

}  // namespace

// Stops at the first error. --help does not end the parse, so "--help --bogus" yields an error,
// which main reports before it looks at the help flag.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionRule* rule = nullptr;
        // The whole argument must equal the name: "--size=800x600" is an unknown option, and so is
        // a stray word without dashes.
        for (const OptionRule& s : optionTable())
            if (arg == s.name) rule = &s;
        if (!rule) {
            result.error = "unknown option \"" + arg + "\"";
            return result;
        }
        if (!rule->read) {
            setFlag(result.options, arg);
            continue;
        }
        // The bound is tested first, so args[i + 1] is read only when it exists. "--script
        // --headless" is refused here instead of taking "--headless" as a file name.
        if (i + 1 >= args.size() || !isValue(args[i + 1])) {
            result.error = arg + " needs a value";
            return result;
        }
        // Steps over the value as it reads it: for "--size 800x600 --headless", i goes from 0 to 1
        // here, and the loop then moves on to 2.
        result.error = rule->read(result.options, args[++i]);
        if (!result.error.empty()) return result;
    }
    // Tested after the loop because the two options may come in either order. Player::play relies
    // on it: with a recorder it uses the window, which a headless run does not have.
    if (result.options.record && result.options.headless)
        result.error =
            "--record records what is done in a window; it cannot be used with --headless";
    return result;
}

// Assembled once, on the first call, because limitsText has to be worked out at run time.
const char* usageText() {
    static const std::string text =
        std::string(
            "usage: makeover [--assets DIR] [--size WxH] [--headless] [--script FILE] "
            "[--seconds S]\n"
            "                [--trace FILE|-] [--dump-scene FILE] [--screenshot FILE]\n"
            "                [--renderer software|gles] [--record FILE|-] [--help]\n"
            "\n"
            "Plays the makeover game in a window, or headless, optionally driven by a script.\n"
            "\n"
            "  --assets DIR       where pictures, particle files and sounds are looked up\n"
            "                     (default: the content pack built with the player)\n"
            "  --size WxH         window or headless frame size in pixels (default 1024x768)\n"
            "  --headless         no window and no sound device; fixed 1/60 s frames, as fast\n"
            "                     as the machine goes\n"
            "  --script FILE      drive the game with the commands in FILE (checked whole first)\n"
            "  --seconds S        after the script, run S more seconds of game time, then exit\n"
            "                     (without it a window runs until closed, headless exits)\n"
            "  --trace FILE|-     write one JSON event per line (screens, sounds, host calls,\n"
            "                     log lines); - for standard output\n"
            "  --dump-scene FILE  at exit, write the scene being shown as JSON\n"
            "  --screenshot FILE  at exit, write the last frame as a PNG\n"
            "  --renderer software|gles\n"
            "                     which renderer draws (default: software headless; in a window,\n"
            "                     OpenGL ES 2 where the system can give a context)\n"
            "  --record FILE|-    write what is done in the window (and the script's commands)\n"
            "                     as a script: replayed with --headless --size WxH --script FILE\n"
            "                     it goes through the same frames. While recording, frames are\n"
            "                     1/60 s of game time and the game takes one input a frame, as\n"
            "                     from a script (moves faster than that are one move a frame)\n"
            "  --help             show this text\n"
            "\n"
            "Script commands, one per line (a word that begins with # starts a comment; X Y are\n"
            "design points of the 1024 x 768 canvas; a frame is 1/60 s):\n"
            "  tap X Y                 touch begins and ends at (X, Y), a frame after each\n"
            "  down X Y | up X Y | cancel X Y   one touch phase, one frame\n"
            "  move X Y [N]            N (default 1) moves to (X, Y), a frame after each\n"
            "  drag X1 Y1 X2 Y2 [N]    down, N (default 10) moves along the line, up\n"
            "  wait S                  S seconds of game time\n"
            "  key back                the back key, one frame\n"
            "  background | foreground the app leaves / comes back (one frame on return)\n"
            "  screenshot FILE         the current frame as PNG\n"
            "  dump FILE               the scene dump, now\n"
            "\n") +
        limitsText() +
        "\n"
        "In a window the left mouse button is the finger (let go outside the window, it\n"
        "ends at the nearest edge), Escape is the back key, and minimising the window or\n"
        "leaving it for another sends the game to the background. A resized window shows\n"
        "the screen whole, with bars; the next screen fills the new size.\n"
        "Exit status: 0 success, 2 bad command line or script, 1 cannot run (or an output\n"
        "could not be written), 128 + N stopped by signal N (SIGINT, SIGTERM, SIGHUP): what\n"
        "was asked for is written first.\n";
    // The pointer stays good after the return because the string is static; callers must not free
    // it.
    return text.c_str();
}

}  // namespace player
