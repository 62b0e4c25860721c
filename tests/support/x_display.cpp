/*
 * Runs a program in a real window on a private virtual display and follows it through the trace
 * file it writes. XDisplay::start launches the X server, learns its number through a pipe, then
 * starts the window manager and waits for it to answer. WindowedPlayer forks the player into a
 * folder, finds its window with xdotool, and rereads the trace whenever it is asked. The display
 * must outlive its players, whose windows live on its server. Throughout, a positive process id
 * means a child still to be reaped, and -1 one that is gone.
 */
#include "support/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTools[] = {"Xvfb", "openbox", "xdotool", "xprop"};
// Large enough for a window of 1280 x 720 with the manager's frame round it.
constexpr const char* kScreen = "1600x1000x24";
// Each wait gets this limit afresh: the display number, the window manager and the player's
// window. close() splits it over its three attempts.
constexpr double kStartSeconds = 30.0;

// The shell's own lookup decides, by exit status. The name goes into the command as it is, so it
// must be a plain word like those in kTools.
bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void sendTo(int fd, const char* file) {
    int to = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // When the file cannot be opened the stream stays as it was.
    if (to >= 0) dup2(to, fd);
}

// Runs `argv` in a child with `display` as its display, its output thrown away; the child's id.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display) {
    // The parent leaves here with the child's id, or with -1 if the fork failed, which end()
    // ignores. Only the child goes on.
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    sendTo(STDOUT_FILENO, "/dev/null");
    sendTo(STDERR_FILENO, "/dev/null");
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when the exec fails. _exit skips the exit handlers and buffered output copied
    // from the test process; 127 is the shell's code for a command not found.
    _exit(127);
}

// Ends a child: asked first, then told.
void end(pid_t& pid) {
    // This guard matters: kill() with 0 or -1 would signal a whole process group or every process
    // it may reach.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // 200 looks 10 ms apart give the child about two seconds to leave by itself.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait ends, and it reaps the child so that no
    // zombie stays.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

bool exited(pid_t& pid) {
    if (waitpid(pid, nullptr, WNOHANG) != pid) return false;
    // The child has been reaped, so its id may be given to another process; clearing it keeps a
    // later end() from signalling that one.
    pid = -1;
    return true;
}

std::string output(const std::string& command) {
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        // A failed command gives an empty string even if it printed something, so callers need to
        // test only for emptiness.
        if (pclose(p) != 0) return "";
    }
    return out;
}

// The display number the server writes on `fd` once it takes connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    auto until = Clock::now() + std::chrono::duration<double>(kStartSeconds);
    while (Clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        // The short poll brings the loop back to its deadline ten times a second while the server
        // is silent.
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // End of file means the server quit before finishing its number, so the wait ends at once
        // instead of running to the limit.
        if (n <= 0) break;
        if (c == '\n') return number;
        number += c;
    }
    return "";
}

// The number that follows `key` in a trace line (at or after `from`); -1 when none does.
int numberAfter(const std::string& line, const std::string& key, size_t from = 0) {
    // A `from` of npos counts as not found, so the result of a failed find can be passed straight
    // in.
    size_t at = from == std::string::npos ? from : line.find(key, from);
    if (at == std::string::npos) return -1;
    size_t digits = at + key.size();
    // With the key "id": the text "id":12, gives 12, as stoi stops at the comma, while "id":-1
    // gives -1 because a sign is not a digit.
    if (digits >= line.size() || !std::isdigit(static_cast<unsigned char>(line[digits]))) return -1;
    return std::stoi(line.substr(digits));
}

}  // namespace

std::string XDisplay::missingTool() {
    for (const char* tool : kTools)
        if (!onPath(tool)) return tool;
    return "";
}

std::unique_ptr<XDisplay> XDisplay::start(std::string* why) {
    if (std::string tool = missingTool(); !tool.empty()) {
        *why = "no " + tool;
        return nullptr;
    }
    std::unique_ptr<XDisplay> display(new XDisplay);
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe for the display's number";
        return nullptr;
    }
    // The server picks a free display itself, so tests running side by side never meet.
    display->server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", kScreen,
                              "-nolisten", "tcp", "-noreset"},
                             "");
    // The parent must drop its copy of the write end, or the read would never see end of file when
    // the server dies.
    close(fds[1]);
    std::string number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        *why = "the virtual display did not start";
        return nullptr;
    }
    display->name_ = ":" + number;
    display->manager_ = spawn({"openbox", "--sm-disable", "--config-file", MAKEOVER_OPENBOX_CONFIG},
                              display->name_);
    // The manager says it runs on the root window.
    auto until = Clock::now() + std::chrono::duration<double>(kStartSeconds);
    while (output("DISPLAY=" + display->name_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>&1")
               .find("window id") == std::string::npos) {
        // exited() also clears the manager's id. Returning destroys `display`, whose destructor
        // then ends the server.
        if (Clock::now() > until || exited(display->manager_)) {
            *why = "the window manager did not start on the virtual display";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return display;
}

XDisplay::~XDisplay() {
    // The manager is a client of the server, so it goes first.
    end(manager_);
    end(server_);
}

bool XDisplay::xdotool(const std::string& args, std::string* out) const {
    // The timeout keeps an xdotool call that waits for a window from hanging the test.
    std::string command = "DISPLAY=" + name_ + " timeout 30 xdotool " + args;
    if (!out) return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    *out = output(command + " 2>/dev/null");
    // When output is asked for, success means that something was printed, not that the command
    // returned 0.
    return !out->empty();
}

int linesWith(const TraceLines& trace, const std::string& text) {
    int n = 0;
    for (const std::string& line : trace)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

int plays(const TraceLines& trace, const std::string& file) {
    // The match is on raw text, so it depends on the order and spacing of the fields in the trace
    // line.
    return linesWith(trace, "\"event\":\"effect\",\"op\":\"play\",\"file\":\"" + file + "\"");
}

std::vector<int> loopsPlaying(const TraceLines& trace) {
    std::vector<int> playing;
    for (const std::string& line : trace) {
        // Replays the trace in order: loops 3 and 5 started, then a stop of 3, leave {5}. The
        // inner find limits the search to play lines, since it gives npos on others.
        int looped = numberAfter(line, "\"loop\":true,\"id\":", line.find("\"op\":\"play\","));
        if (looped >= 0) playing.push_back(looped);
        int stopped = numberAfter(line, "\"event\":\"effect\",\"op\":\"stop\",\"id\":");
        if (stopped >= 0)
            playing.erase(std::remove(playing.begin(), playing.end(), stopped), playing.end());
        if (line.find("\"event\":\"effects\",\"op\":\"stop\"") != std::string::npos)
            playing.clear();
    }
    return playing;
}

WindowedPlayer::WindowedPlayer(const XDisplay& display, const std::string& folder,
                               const std::vector<std::string>& args)
    : display_(display), folder_(folder) {
    std::string errors = folder + "/stderr";
    pid_ = fork();
    if (pid_ == 0) {
        // Done first so that trace.jsonl lands in the folder. The path in `errors` is opened after
        // this, so `folder` must be absolute.
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("DISPLAY", display.name().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The display's own libraries keep memory to the end that a sanitizer build cannot tell
        // from ours; ours is checked headless.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Appended to the options already set, and only in the child, so the test's own
        // environment is unchanged.
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        sendTo(STDOUT_FILENO, "/dev/null");
        sendTo(STDERR_FILENO, errors.c_str());
        std::vector<std::string> all = {MAKEOVER_PLAYER, "--trace", "trace.jsonl"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (const std::string& a : all)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MAKEOVER_PLAYER, argv.data());
        _exit(127);
    }
    auto until = Clock::now() + std::chrono::duration<double>(kStartSeconds);
    // window_ stays empty if the player exits early or the time runs out; the constructor reports
    // neither in any other way.
    while (window_.empty() && Clock::now() < until) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::string found;
        display_.xdotool(
            "search --onlyvisible --pid " + std::to_string(pid_) + " --name '^Tutorial$'", &found);
        std::istringstream first(found);
        // The search may print several ids, one a line; the first is taken.
        first >> window_;
        if (window_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

WindowedPlayer::~WindowedPlayer() {
    end(pid_);
}

std::string WindowedPlayer::errors() const {
    std::ifstream in(folder_ + "/stderr");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TraceLines WindowedPlayer::trace() const {
    // The whole file is read anew each time. No file yet gives an empty trace, and the last line
    // may be half written while the player runs.
    std::ifstream in(folder_ + "/trace.jsonl");
    TraceLines lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool WindowedPlayer::waitFor(const std::function<bool(const TraceLines&)>& done,
                             double seconds) const {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Tested before the deadline, so even a wait of 0 seconds looks once.
        if (done(trace())) return true;
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int WindowedPlayer::close() {
    if (pid_ <= 0) return -1;
    // A close key pressed while the manager is still busy with the window may be lost: it is
    // pressed again a few times before the player is ended.
    for (int attempt = 0; attempt < 3; ++attempt) {
        display_.xdotool("windowactivate --sync " + window_ + " key --clearmodifiers alt+F4");
        auto until = Clock::now() + std::chrono::duration<double>(kStartSeconds / 3.0);
        int status = 0;
        while (Clock::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // An end by signal gives -1, the same answer as for a player that had to be ended
                // or was already gone.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    end(pid_);
    return -1;
}

}  // namespace testing_support
