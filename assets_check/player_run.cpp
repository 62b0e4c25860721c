/*
 * Plays one script with the desktop player in a child process and turns what it leaves behind into
 * a PlayerRun. runPlayer builds the arguments and environment, spawns the player inside the given
 * folder, waits for it under a time limit, then reads the trace file line by line through
 * readTraceLine. That parser walks a line with one index, which the small readers move past what
 * they take, so a reader that fails ends the whole line. A failed spawn or a timeout returns early
 * with a problem and no trace; a player that crashed or exited with an error still has its trace
 * read.
 */
#include "assets_check/player_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern "C" char** environ;

namespace assets_check {
namespace {

constexpr const char* kTraceFile = "trace.jsonl";
constexpr const char* kLogFile = "player.log";

// Reads a JSON string starting at the opening quote at `i`; the escapes a trace writes.
bool readString(const std::string& s, size_t& i, std::string* out) {
    if (i >= s.size() || s[i] != '"') return false;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case 'n':
                out->push_back('\n');
                break;
            case 't':
                out->push_back('\t');
                break;
            case 'r':
                out->push_back('\r');
                break;
            case 'b':
                out->push_back('\b');
                break;
            case 'f':
                out->push_back('\f');
                break;
            case 'u': {
                // The index stands on the u, so the last of the four hex digits is at i + 4 and
                // must lie within the line.
                if (i + 4 >= s.size()) return false;
                const unsigned code =
                    static_cast<unsigned>(std::strtoul(s.substr(i + 1, 4).c_str(), nullptr, 16));
                // Stops on the last digit, because the loop's own step moves past it.
                i += 4;
                // The code is written out as UTF-8 in one, two or three bytes: 00e9 becomes c3 a9,
                // from 0xc0 | 3 and 0x80 | 0x29.
                if (code < 0x80) {
                    out->push_back(static_cast<char>(code));
                } else if (code < 0x800) {
                    out->push_back(static_cast<char>(0xc0 | (code >> 6)));
                    out->push_back(static_cast<char>(0x80 | (code & 0x3f)));
                } else {
                    out->push_back(static_cast<char>(0xe0 | (code >> 12)));
                    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3f)));
                    out->push_back(static_cast<char>(0x80 | (code & 0x3f)));
                }
                break;
            }
            // An escaped quote, backslash or slash stands for itself.
            default:
                out->push_back(s[i]);
        }
    }
    return false;
}

// Tries a string, then the two words, then a number, and moves the index past the value it took.
// null, arrays and nested objects match none of these, so a line holding one is refused.
bool readValue(const std::string& s, size_t& i, engine::TraceValue* value) {
    if (i < s.size() && s[i] == '"') {
        std::string text;
        if (!readString(s, i, &text)) return false;
        *value = text;
        return true;
    }
    for (const char* word : {"true", "false"}) {
        const std::string w = word;
        if (s.compare(i, w.size(), w) == 0) {
            *value = w == "true";
            i += w.size();
            return true;
        }
    }
    // strtod leaves end at start when it finds no number, which is the sign of failure here. Whole
    // numbers come out as double too, so readTraceLine needs to test for one number type only.
    const char* start = s.c_str() + i;
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    if (end == start) return false;
    i += static_cast<size_t>(end - start);
    *value = number;
    return true;
}

void skipBlanks(const std::string& s, size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
}

// A file that cannot be opened gives an empty list, just as an empty trace does. Lines that do not
// parse are passed over, such as a last line cut short when the player died.
std::vector<engine::TraceEvent> readTrace(const std::string& path) {
    std::vector<engine::TraceEvent> events;
    std::ifstream in(path);
    std::string line;
    engine::TraceEvent e;
    while (std::getline(in, line))
        if (readTraceLine(line, &e)) events.push_back(e);
    return events;
}

// ": " and the last thing the player said, when it said anything.
std::string lastLineOf(const std::string& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last.empty() ? std::string() : ": " + last;
}

// Waits for the child for at most `seconds`; ends it past that.
bool waitFor(pid_t pid, int seconds, int* status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // WNOHANG makes this return 0 while the child still runs, which leads on to the deadline
        // test and a short sleep.
        const pid_t done = waitpid(pid, status, WNOHANG);
        if (done == pid) return true;
        if (done < 0) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be collected, or it would stay behind as a zombie.
            waitpid(pid, status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

// Clears the event first, so one object can be reused from line to line; after a false return it
// may be partly filled. "t" and "event" go to their own members only when they hold a number and a
// string, and otherwise join the other fields in order. An object without a non-empty "event" is
// refused, and so is an empty one.
bool readTraceLine(const std::string& line, engine::TraceEvent* event) {
    *event = {};
    size_t i = 0;
    skipBlanks(line, i);
    if (i >= line.size() || line[i++] != '{') return false;
    for (;;) {
        skipBlanks(line, i);
        std::string key;
        if (!readString(line, i, &key)) return false;
        skipBlanks(line, i);
        if (i >= line.size() || line[i++] != ':') return false;
        skipBlanks(line, i);
        engine::TraceValue value;
        if (!readValue(line, i, &value)) return false;
        if (key == "t" && std::holds_alternative<double>(value))
            event->t = std::get<double>(value);
        else if (key == "event" && std::holds_alternative<std::string>(value))
            event->event = std::get<std::string>(value);
        else
            event->fields.emplace_back(key, value);
        skipBlanks(line, i);
        if (i < line.size() && line[i] == ',') {
            ++i;
            continue;
        }
        return i < line.size() && line[i] == '}' && !event->event.empty();
    }
}

PlayerRun runPlayer(const std::string& player, const std::string& assets, const std::string& script,
                    const std::string& folder) {
    PlayerRun run;
    // The player runs in `folder`: every path it is given must hold from there.
    auto absolute = [](const std::string& path) {
        return std::filesystem::absolute(path).string();
    };
    std::vector<std::string> args = {absolute(player), "--headless", "--assets",
                                     absolute(assets), "--script",   absolute(script),
                                     "--trace",        kTraceFile};
    // posix_spawn wants writable char pointers ended by a null. They point into the strings of
    // args, so args must not change from here on.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its standard output thrown away, its standard error in the log, in the folder, and with no
    // sound device (a headless run opens none, but SDL may look for one).
    std::vector<std::string> env;
    // The whole environment is copied before pointers are taken from it below, since adding a
    // string could move the earlier ones.
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    // A driver already set in the caller's environment is kept; the dummy is added only where the
    // variable is absent.
    for (const char* quiet : {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"})
        if (!std::getenv(std::string(quiet).substr(0, std::string(quiet).find('=')).c_str()))
            env.emplace_back(quiet);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string log = folder + "/" + kLogFile;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added, so the log above is opened from the caller's
    // directory even when folder is relative. This change comes last but still before the player
    // starts, which puts the relative trace name inside folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.problem = "cannot run the player " + player + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    if (!waitFor(pid, kLongestPlaySeconds, &status)) {
        run.problem =
            "the player did not finish within " + std::to_string(kLongestPlaySeconds) + " s";
        return run;
    }
    // WEXITSTATUS has a meaning only after a normal exit, so a player ended by a signal keeps -1.
    run.ran = WIFEXITED(status);
    run.status = run.ran ? WEXITSTATUS(status) : -1;
    if (!run.ran)
        run.problem = "the player was ended by signal " + std::to_string(WTERMSIG(status));
    else if (run.status != 0)
        run.problem =
            "the player exited with status " + std::to_string(run.status) + lastLineOf(log);
    run.trace = readTrace(folder + "/" + kTraceFile);
    return run;
}

}  // namespace assets_check
