// The built makeover executable, run as a user would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "player/options.h"
#include "support/png_fixture.h"

namespace {

// How one run of the player ended. A status of -1 means it did not exit by itself, which no
// expected status equals, so a run that crashed or could not be started fails the comparison.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file. Tests that
// look for text in the result therefore fail by themselves when the player wrote no file.
std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CommandLineTest : public ::testing::Test {
  protected:
    // Runs the player with `args` (shell words) in an environment without sound hardware.
    Outcome run(const std::string& args,
                const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
        // The command reads: env ENVIRONMENT 'player' ARGS >'stdout' 2>'stderr'. Since
        // `environment` follows env directly, it may also hold -u options, or end in a command
        // such as "timeout -s KILL 10" that then runs the player. `args` is not quoted, so the
        // shell splits it at spaces: a path with a space in it would need its own quotes.
        std::string out = dir.path() + "/stdout", err = dir.path() + "/stderr";
        std::string command = "env " + environment + " '" + MAKEOVER_PLAYER + "' " + args + " >'" +
                              out + "' 2>'" + err + "'";
        int raw = std::system(command.c_str());
        Outcome o;
        // std::system returns a wait status, not an exit code: an exit with 2 arrives as 512 on
        // Linux and must be unpacked before it is compared.
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = readText(out);
        o.err = readText(err);
        return o;
    }

    // Starts the player with `args` and no sound or display, as a shell starts it (SIGPIPE
    // ends it), its standard error into the folder's "stderr" and its standard output there
    // too, or into `out`.
    pid_t start(const std::vector<std::string>& args, int out = -1) {
        std::string err = dir.path() + "/stderr";
        pid_t pid = fork();
        // The parent leaves here. All that follows runs in the child, which must never return into
        // the test: it ends in execv or _exit.
        if (pid != 0) return pid;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A signal that is ignored stays ignored across execv. Without this the player would
        // inherit that from a test runner that ignores SIGPIPE, and the closed pipe test would no
        // longer show that the player copes with the signal itself.
        signal(SIGPIPE, SIG_DFL);
        int errors = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // With no `out`, descriptors 1 and 2 share one open file and so one write position: what
        // is written on either is appended after the other instead of overwriting it.
        dup2(out >= 0 ? out : errors, 1);
        dup2(errors, 2);
        // execv wants the program's name first and a null pointer last. The pointers lead into
        // `args`, which lives until execv has replaced the process.
        std::vector<char*> argv{const_cast<char*>(MAKEOVER_PLAYER)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MAKEOVER_PLAYER, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // copied from the test process, which would otherwise be run or printed a second time. 127
        // is what a shell gives for a command it cannot run.
        _exit(127);
    }

    // Its exit status, -1 when a signal ended it, and what it wrote on standard error.
    Outcome waitFor(pid_t pid) {
        int raw = 0;
        waitpid(pid, &raw, 0);
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.err = readText(dir.path() + "/stderr");
        return o;
    }

    // Starts the player, sends it `signal` once it has taken that signal over (or after ten
    // seconds), and waits for it to end.
    Outcome runAndStop(const std::vector<std::string>& args, int signal) {
        // A signal sent before the player has installed its handler would simply kill it, and the
        // status would be -1 instead of 128 plus the signal. So the handler is polled for, 1000
        // times 10 ms at most; after that the signal is sent anyway and the test's own checks
        // report the failure.
        pid_t pid = start(args);
        for (int i = 0; i < 1000 && !catches(pid, signal); ++i)
            usleep(10000);
        kill(pid, signal);
        return waitFor(pid);
    }

    // Runs the player with its standard output a pipe whose reader has gone, as
    // `makeover --trace - | head -1` leaves it once head has its line.
    Outcome runIntoAClosedPipe(const std::vector<std::string>& args) {
        int ends[2];
        if (pipe(ends) != 0) return {};
        // The read end must be closed before the fork. If the child inherited it, the player would
        // itself count as a reader of the pipe, and its writes would succeed or block instead of
        // failing with a broken pipe.
        close(ends[0]);
        pid_t pid = start(args, ends[1]);
        close(ends[1]);
        return waitFor(pid);
    }

    // Whether the process waits in open(), as it does on a named pipe nobody writes.
    static bool waitsToOpen(pid_t pid) {
        std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
        long number = -1;
        syscall >> number;
#ifdef SYS_open
        if (number == SYS_open) return true;
#endif
        return number == SYS_openat;
    }

    // Whether the process has ended (it is left for waitFor to collect).
    static bool hasEnded(pid_t pid) {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid;
    }

    // Whether the process has a handler of its own for `signal`.
    static bool catches(pid_t pid, int signal) {
        // Linux lists the caught signals in the SigCgt line as a hexadecimal mask in which signal
        // n is bit n - 1. SIGTERM is 15, so its bit is 14, or 0x4000. The 7 characters skipped are
        // "SigCgt:", and stoull passes over the tab after them. If the process has no such file
        // any more, the answer is false.
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
        return false;
    }

    std::string file(const char* name) const {
        return dir.path() + "/" + name;
    }

    testing_support::PngFolder dir;
};

// One command line with its exit status and a piece of text that must appear in the stream chosen
// by `onStdout`. The text may be any part of the output, so a row can check one line of a long
// usage text.
struct Case {
    const char* args;
    int status;
    bool onStdout;
    const char* says;
};

const Case kCases[] = {
    {"--help", 0, true, "usage: makeover [--assets DIR]"},
    // Every limit is named, with what it bounds.
    {"--help", 0, true, "--size             at most 7680 pixels a side and 7680x4320 in all"},
    {"--help", 0, true, "a script           at most 1 MB, lines of at most 8192 bytes"},
    {"--help", 0, true, "never a named pipe"},
    {"--help", 0, true, "an effect plays at most 60 s"},
    {"--help", 0, true, "4096 XML elements; one emitter holds at most\n                     5000"},
    {"--help", 0, true, "stopped by signal N (SIGINT, SIGTERM, SIGHUP)"},
    {"--size 0x768 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size 1024 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size 1024x-5 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size 0x0 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size -1x5 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--size 100000x100000 --headless", 2, false, "--size wants WIDTHxHEIGHT"},
    {"--bogus", 2, false, "unknown option \"--bogus\""},
    {"--headless extra", 2, false, "unknown option \"extra\""},
    {"--headless --seconds", 2, false, "--seconds needs a value"},
    {"--headless --seconds -1", 2, false, "--seconds wants a number from 0 to 3600"},
    {"--headless --seconds 1e300", 2, false,
     "--seconds wants a number from 0 to 3600, not \"1e300\""},
    {"--headless --seconds 3601", 2, false, "--seconds wants a number from 0 to 3600"},
    {"--headless --script /no/such.script", 2, false,
     "cannot read the script /no/such.script: No such file or directory"},
    {"--headless --script /", 2, false, "cannot read the script /: it is a folder"},
    {"--headless --screenshot /dev/full", 1, false,
     "cannot write the screenshot /dev/full: No space left on device"},
    {"--headless --assets /no/such/folder", 2, false, "--assets /no/such/folder: no such folder"},
    {"--headless --trace /no/such/folder/t.jsonl", 2, false, "/no/such/folder/t.jsonl"},
    {"--help", 0, true, "--record FILE|-"},
    {"--record", 2, false, "--record needs a value"},
    {"--headless --record s.script", 2, false,
     "--record records what is done in a window; it cannot be used with --headless"},
    {"--record /no/such/folder/s.script", 2, false,
     "--record /no/such/folder/s.script: its folder /no/such/folder cannot be used"},
};

TEST_F(CommandLineTest, AnswersBadCommandLinesWithStatusAndMessage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args);
        Outcome o = run(c.args);
        EXPECT_EQ(o.status, c.status);
        // Only the expected stream is searched, so a message printed on the wrong one fails. Both
        // are shown on failure.
        EXPECT_NE((c.onStdout ? o.out : o.err).find(c.says), std::string::npos) << o.out << o.err;
    }
}

TEST(CommandLineSizes, TakeSizesUpToAnEightKMonitorEitherWayUp) {
    struct Size {
        const char* text;
        bool taken;
    };
    // Both limits are tried at their edges. 7680x4320 is 33177600 pixels, exactly what 5760x5760
    // has, so 5761x5761 is the first square over it (33189121) although each side is allowed.
    // 7680x4321 also fails by its area, and 7681x1 by its side alone.
    const Size sizes[] = {
        {"7680x4320", true},  {"4320x7680", true},    {"7680x1", true},
        {"1x7680", true},     {"7681x1", false},      {"7680x4321", false},
        {"5761x5761", false}, {"16384x16384", false}, {"1x1", true},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.text);
        player::CommandLine cl = player::parseCommandLine({"--size", size.text});
        EXPECT_EQ(cl.error.empty(), size.taken) << cl.error;
        if (!size.taken) {
            EXPECT_EQ(cl.error, std::string("--size wants WIDTHxHEIGHT in pixels (1 to 7680 each, "
                                            "at most 7680x4320 in all), not \"") +
                                    size.text + "\"");
        }
    }
}

TEST_F(CommandLineTest, ShowsTheUsageWithAnOptionError) {
    Outcome o = run("--size big");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("usage: makeover"), std::string::npos);
}

TEST_F(CommandLineTest, ChecksTheWholeScriptBeforeTheGameRuns) {
    dir.writeBytes("bad.script", "wait 1\njump 3 4\ntap 1\n");
    Outcome o = run("--headless --script " + file("bad.script") + " --trace " + file("t.jsonl"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "script:2: unknown command \"jump\"\n");
    EXPECT_FALSE(std::ifstream(file("t.jsonl")).good());
}

TEST_F(CommandLineTest, WithoutADisplaySuggestsHeadless) {
    // The -u options take the variables away from whatever desktop the tests run on, including the
    // dummy driver that the other tests ask for, so that SDL has to look for a real display.
    Outcome o = run("--seconds 1",
                    "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                    "SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST_F(CommandLineTest, PlaysTheGameHeadlessOnTheContentPackBuiltWithIt) {
    Outcome o = run("--headless --size 1366x768 --seconds 1 --trace " + file("t.jsonl") +
                    " --dump-scene " + file("scene.json") + " --screenshot " + file("shot.png"));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(
        readText(file("t.jsonl")).find("{\"t\":0,\"event\":\"screen\",\"name\":\"HelloWorld\"}"),
        std::string::npos);
    std::string dump = readText(file("scene.json"));
    // rfind with position 0 tests whether the text starts with the given string. The dump must
    // name the screen first and give the size asked for with --size; the screenshot's header is
    // held to the same size below.
    EXPECT_EQ(dump.rfind("{\"screen\":\"HelloWorld\",\"visible\":[1366,768],", 0), 0u) << dump;
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(file("shot.png").c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 1366);
    EXPECT_EQ(h, 768);
}

TEST_F(CommandLineTest, AnEmptyScriptPlaysNothingAndSucceeds) {
    dir.writeBytes("empty.script", "");
    Outcome o = run("--headless --script " + file("empty.script"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

// A long run stopped by SIGINT, SIGTERM or SIGHUP (its terminal closed) still writes the trace, the
// dump and the screenshot, and says it was stopped: 128 + the signal.
TEST_F(CommandLineTest, AStoppedRunWritesEverythingAndExitsWith128PlusTheSignal) {
    // 100 waits of 3600 s make 360000 s of game time, so that the script cannot run out before the
    // signal arrives.
    std::string longScript;
    for (int i = 0; i < 100; ++i)
        longScript += "wait 3600\n";
    dir.writeBytes("long.script", longScript);
    struct Case {
        bool headless;
        int signal;
    };
    // Each signal is tried in both modes. Without --headless the player opens a window on SDL's
    // dummy driver, and there --seconds 3600, the longest that option takes, keeps it going
    // instead of a script.
    for (Case c : {Case{true, SIGTERM}, Case{true, SIGINT}, Case{true, SIGHUP},
                   Case{false, SIGTERM}, Case{false, SIGINT}, Case{false, SIGHUP}}) {
        SCOPED_TRACE(testing::Message()
                     << (c.headless ? "headless" : "window") << " signal " << c.signal);
        std::vector<std::string> args = {"--size",        "320x240",      "--trace",
                                         file("t.jsonl"), "--dump-scene", file("d.json"),
                                         "--screenshot",  file("s.png")};
        if (c.headless) {
            args.insert(args.end(), {"--headless", "--script", file("long.script")});
        } else {
            args.insert(args.end(), {"--seconds", "3600"});
        }
        // The outputs of the round before are deleted, or a run that wrote nothing would pass on
        // the files left over from it.
        for (const char* output : {"t.jsonl", "d.json", "s.png"})
            std::remove(file(output).c_str());
        Outcome o = runAndStop(args, c.signal);
        // SIGHUP is 1, SIGINT 2 and SIGTERM 15, so 129, 130 and 143 are expected. A player killed
        // by the signal itself would give -1.
        EXPECT_EQ(o.status, 128 + c.signal) << o.err;
        EXPECT_NE(readText(file("t.jsonl")).find("\"event\":\"screen\",\"name\":\"HelloWorld\""),
                  std::string::npos);
        EXPECT_EQ(readText(file("d.json")).rfind("{\"screen\":\"HelloWorld\"", 0), 0u);
        int w = 0, h = 0, channels = 0;
        EXPECT_TRUE(stbi_info(file("s.png").c_str(), &w, &h, &channels));
        EXPECT_EQ(w, 320);
    }
}

// A script read from a named pipe waits for its writer; Ctrl-C there stops the player as it
// stops a run.
TEST_F(CommandLineTest, StoppedWhileItWaitsForItsScriptItExitsWith128PlusTheSignal) {
    ASSERT_TRUE(dir.makePipe("script.fifo"));
    pid_t pid = start({"--headless", "--script", file("script.fifo")});
    for (int i = 0; i < 1000 && !waitsToOpen(pid); ++i)
        usleep(10000);
    kill(pid, SIGINT);
    // Had the signal come before it waited, a writer lets it through to its end.
    int writer = -1;
    for (int i = 0; i < 300 && !hasEnded(pid); ++i) {
        if (i == 100) writer = open(file("script.fifo").c_str(), O_WRONLY | O_NONBLOCK);
        usleep(10000);
    }
    Outcome o = waitFor(pid);
    if (writer >= 0) close(writer);
    EXPECT_EQ(writer, -1) << "it did not stop while it waited";
    EXPECT_EQ(o.status, 128 + SIGINT) << o.err;
}

TEST_F(CommandLineTest, ATraceIntoAClosedPipeFailsAndTheOtherOutputsAreStillWritten) {
    dir.writeBytes("taps.script", "tap 5 5\ntap 6 6\n");
    Outcome o = runIntoAClosedPipe({"--headless", "--size", "320x240", "--script",
                                    file("taps.script"), "--trace", "-", "--screenshot",
                                    file("s.png"), "--dump-scene", file("d.json")});
    // start() restores the default action of SIGPIPE, which would end the player at its first
    // write to the pipe with status -1. Status 1 shows that it took the failed write as an
    // ordinary error and went on to the other files.
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("makeover: cannot write the trace to standard output: Broken pipe"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(readText(file("d.json")).rfind("{\"screen\":\"HelloWorld\"", 0), 0u);
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(stbi_info(file("s.png").c_str(), &w, &h, &channels));
}

// Outputs the player must refuse before it plays: a named pipe (nobody may ever read it, and
// opening it would wait for ever), two outputs that are one file, where the later would
// overwrite the earlier (or the trace empty the script), an output it could not write at the
// end of the run, and one inside the content pack. Nothing is written, nothing emptied.
TEST_F(CommandLineTest, RefusesOutputsThatWouldWaitOrOverwriteEachOtherBeforePlaying) {
    dir.makePipe("pipe");
    dir.writeBytes("kept.txt", "kept");
    dir.writeBytes("play.script", "wait 0.1\n");
    std::filesystem::create_symlink(file("kept.txt"), file("link.txt"));
    std::filesystem::create_symlink("loop", file("loop"));
    const std::string p = dir.path() + "/";
    const std::string folderName = std::filesystem::path(dir.path()).filename().string();
    struct Case {
        std::string args;
        std::string script;  // written to run.script, passed with --script when not empty
        std::string says;
    };
    const Case cases[] = {
        {"--trace " + p + "pipe", "",
         "--trace " + p + "pipe: it is not a regular file or a terminal"},
        {"--screenshot " + p + "pipe", "",
         "--screenshot " + p + "pipe: it is not a regular file or a terminal"},
        {"--dump-scene " + p + "pipe", "",
         "--dump-scene " + p + "pipe: it is not a regular file or a terminal"},
        {"", "wait 0.1\nscreenshot " + p + "pipe\n",
         "script:2: screenshot " + p + "pipe: it is not a regular file or a terminal"},
        {"", "dump " + p + "pipe\n",
         "script:1: dump " + p + "pipe: it is not a regular file or a terminal"},
        {"--trace " + p + "same.out --screenshot " + p + "same.out", "",
         "--screenshot names the same file as --trace: " + p + "same.out"},
        {"--dump-scene " + p + "kept.txt --screenshot " + p + "../" + folderName + "/kept.txt", "",
         "--screenshot names the same file as --dump-scene: "},
        {"--trace " + p + "kept.txt --dump-scene " + p + "link.txt", "",
         "--dump-scene names the same file as --trace: " + p + "link.txt"},
        {"--trace " + p + "play.script --script " + p + "play.script", "",
         "--trace names the same file as --script: " + p + "play.script"},
        {"--screenshot " + p + "kept.txt", "wait 1\nscreenshot " + p + "kept.txt\n",
         "script:2: screenshot names the same file as --screenshot: " + p + "kept.txt"},
        {"", "screenshot " + p + "kept.txt\nwait 1\ndump " + p + "kept.txt\n",
         "script:3: dump names the same file as screenshot on line 1: " + p + "kept.txt"},
        // Outputs that could only fail once the whole run was played.
        {"--screenshot " + p + "no/such/shot.png", "",
         "--screenshot " + p + "no/such/shot.png: its folder " + p +
             "no/such cannot be used: No such file or directory"},
        {"--dump-scene " + p + "loop", "",
         "--dump-scene " + p + "loop: Too many levels of symbolic links"},
        {"", "wait 1\ndump " + p + "kept.txt/end.json\n",
         "script:2: dump " + p + "kept.txt/end.json: Not a directory"},
        // A screenshot must not overwrite a picture of the game.
        {"--assets " + p + " --screenshot " + p + "kept.txt", "",
         "--screenshot " + p + "kept.txt: it is inside the content pack " + p},
        {"--assets " + p + " --trace " + p + "../" + folderName + "/t.jsonl", "",
         "--trace " + p + "../" + folderName + "/t.jsonl: it is inside the content pack " + p},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " / " + c.script);
        std::string args = "--headless --size 64x48 " + c.args;
        if (!c.script.empty()) {
            dir.writeBytes("run.script", c.script);
            args += " --script " + file("run.script");
        }
        std::remove(file("same.out").c_str());
        Outcome o = run(args, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 10");
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find("makeover: " + c.says), std::string::npos) << o.err;
        EXPECT_EQ(readText(file("kept.txt")), "kept");
        EXPECT_EQ(readText(file("play.script")), "wait 0.1\n");
        EXPECT_FALSE(std::filesystem::exists(file("same.out")));
    }
}

// The recorded session of a window is an output like the others.
TEST_F(CommandLineTest, RefusesARecordingThatWouldWaitOrShareAFile) {
    dir.makePipe("pipe");
    dir.writeBytes("kept.txt", "kept");
    const std::string p = dir.path() + "/";
    // The last pair has no file at all: two outputs on standard output collide as two on one path
    // do.
    const std::pair<std::string, std::string> cases[] = {
        {"--record " + p + "pipe",
         "--record " + p + "pipe: it is not a regular file or a terminal"},
        {"--trace " + p + "kept.txt --record " + p + "kept.txt",
         "--record names the same file as --trace: " + p + "kept.txt"},
        {"--trace - --record -", "--record names the same file as --trace: standard output"},
    };
    for (const auto& [args, says] : cases) {
        SCOPED_TRACE(args);
        // No --headless here, since --record is refused with it for another reason, which would
        // hide the one tested.
        Outcome o = run("--seconds 0 " + args,
                        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 10");
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find("makeover: " + says), std::string::npos) << o.err;
        EXPECT_EQ(readText(file("kept.txt")), "kept");
    }
}

TEST_F(CommandLineTest, WritesOneScreenshotAgainAndAgainAndSharesTheNullDevice) {
    // The limits of the rule against shared files: the same script command may write its file
    // again, the later picture replacing the earlier, and /dev/null may be named by several
    // outputs, as nothing is kept there to overwrite.
    dir.writeBytes("again.script", "screenshot " + file("s.png") + "\nwait 0.1\nscreenshot " +
                                       file("s.png") + "\n");
    Outcome o = run("--headless --size 64x48 --script " + file("again.script") +
                    " --trace /dev/null --dump-scene /dev/null --screenshot /dev/null");
    EXPECT_EQ(o.status, 0) << o.err;
    int w = 0, h = 0, channels = 0;
    EXPECT_TRUE(stbi_info(file("s.png").c_str(), &w, &h, &channels));
}

// Scripts no one writes: a NUL byte in a line (it would end a word early), and a file far
// larger than any script, refused without being read whole.
TEST_F(CommandLineTest, RefusesANulByteAndAScriptPastItsSizeNamingTheLine) {
    // The length is given because a string made from the literal alone would end at the NUL. It
    // counts 7 bytes for the first line, 5 for "tap 1", 1 for the NUL and 7 for the rest: 20. The
    // NUL is the sixth byte of its line, hence column 6 in the message.
    dir.writeBytes("nul.script", std::string("wait 1\ntap 1\0junk 1\n", 20));
    Outcome o = run("--headless --script " + file("nul.script"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "script:2: a NUL byte at column 6: \"tap 1\\x00junk 1\"\n");

    // A comment line of 300 MB; a sparse file costs the disk nothing.
    dir.writeBytes("huge.script", "wait 1\n#");
    // 300 shifted left by 20 bits is 314572800 bytes. The added part reads as NUL bytes, which
    // would be an error of their own; the message expected below is the one about the size, so the
    // limit has to be reported ahead of them.
    std::filesystem::resize_file(file("huge.script"), 300u << 20);
    o = run("--headless --script " + file("huge.script"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "script:2: the script is longer than 1048576 bytes\n");
}

// The content pack as an art team may break it: a named pipe, an empty file, a huge picture, a
// cut one, folders and unplayable sounds where files should be. Each is said once in the log and
// the game plays on, in a window with sound.
TEST_F(CommandLineTest, TheGamePlaysOnWithBrokenFilesInItsAssetsFolder) {
    namespace fs = std::filesystem;
    fs::path assets = file("assets");
    fs::create_directory(assets);
    // The folder is filled with links to the real pack, so that the game finds everything else it
    // needs without a copy being made.
    for (const auto& entry : fs::directory_iterator(MAKEOVER_ASSETS_DIR))
        fs::create_symlink(entry.path(), assets / entry.path().filename());
    struct Broken {
        const char* file;
        const char* logged;
    };
    // Each row needs its replacement made below. The text logged names the reason, so that a file
    // refused for a different fault than the one planted fails the test.
    const Broken broken[] = {
        {"mainscreen_bg.png", "image: cannot open mainscreen_bg.png: it is not a regular file"},
        {"tittle.png", "image: tittle.png is empty"},
        {"more.png", "image: more.png claims 8192x8192 pixels, refused"},
        {"platBtn.png", "image: cannot decode platBtn.png: the file is cut short"},
        {"star.png", "image: cannot open star.png: it is a folder"},
        {"bg.plist", "particles: cannot use bg.plist: cannot read the file: it is a folder"},
        {"news_intro.mp3", "news_intro.mp3: a WAV file of 0 channels"},
        {"Button Tap.wav", "Button Tap.wav: it is not a regular file"},
    };
    // This removes the link, not the file it points to. It has to come before the replacements are
    // written: writing through a link that is still there would overwrite the pack's own file.
    for (const Broken& b : broken)
        fs::remove(assets / b.file);
    dir.makePipe("assets/mainscreen_bg.png");
    dir.writeBytes("assets/tittle.png", "");
    dir.writeBytes("assets/more.png", testing_support::blankPng(8192, 8192));
    dir.writeBytes("assets/platBtn.png", testing_support::pngHeaderClaiming(200, 100));
    dir.makeFolder("assets/star.png");
    dir.makeFolder("assets/bg.plist");
    dir.makePipe("assets/Button Tap.wav");
    // Read from the pack itself and not from the test's folder, where a pipe now has this name and
    // reading it would wait for a writer.
    std::string silent = readText(MAKEOVER_ASSETS_DIR "/Button Tap.wav");
    // Bytes 22 and 23 of a WAV header hold the count of channels. The data goes under an .mp3
    // name, and the message expected still calls it a WAV file.
    silent[22] = silent[23] = '\0';
    dir.writeBytes("assets/news_intro.mp3", silent);
    // The play button still has its size: the tap takes the game to the level map.
    dir.writeBytes("tour.script", "wait 1\ntap 516 199\nwait 1\n");

    Outcome o = run("--assets " + assets.string() + " --script " + file("tour.script") +
                    " --seconds 0.1 --trace " + file("t.jsonl"));
    EXPECT_EQ(o.status, 0) << o.err;
    std::string trace = readText(file("t.jsonl"));
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.file);
        size_t at = trace.find(b.logged);
        ASSERT_NE(at, std::string::npos) << trace;
        // A search from one past the first match must find nothing, so each fault is logged
        // exactly once, however often the game asks for the file.
        EXPECT_EQ(trace.find(b.logged, at + 1), std::string::npos);
    }
    // The tap was played and the next screen came up, so the broken files did not stop the game.
    EXPECT_NE(trace.find("\"name\":\"LevelScreen\""), std::string::npos);
}

// The effects the game gets ready at launch are read once its first frame is on the screen: in a
// window (the only player with a sound device) none of them, whatever it holds, keeps the home
// screen from showing.
TEST_F(CommandLineTest, NoSoundFileHoldsUpTheFirstFrame) {
    namespace fs = std::filesystem;
    fs::path assets = file("assets");
    fs::create_directory(assets);
    for (const auto& entry : fs::directory_iterator(MAKEOVER_ASSETS_DIR))
        if (entry.path().filename() != "Bell.mp3")
            fs::create_symlink(entry.path(), assets / entry.path().filename());
    // A hundred thousand empty tags, each a line of the decoder's once.
    std::string tags;
    for (int i = 0; i < 100000; ++i)
        tags += std::string("ID3\x04\0\0\0\0\0\0", 10);
    dir.writeBytes("assets/Bell.mp3", tags + readText(MAKEOVER_ASSETS_DIR "/Bell.mp3"));
    Outcome o = run("--assets " + assets.string() + " --seconds 0.5 --trace " + file("t.jsonl"));
    EXPECT_EQ(o.status, 0) << o.err;
    std::string trace = readText(file("t.jsonl"));
    size_t line = trace.find("more than 8 ID3 tags");
    ASSERT_NE(line, std::string::npos) << trace;
    size_t start = trace.rfind("{\"t\":", line);
    EXPECT_GT(std::strtod(trace.c_str() + start + 5, nullptr), 0.0) << trace.substr(start, 200);
    EXPECT_LT(o.err.size(), 10000u) << "the decoder said nothing of its own";
}

}  // namespace
