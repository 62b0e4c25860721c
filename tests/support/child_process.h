// Sessions that may crash, or that branch off from one point of a game, run in processes of their
// own: a crash, a sanitizer's report or a hang ends the child, not the program that started it,
// and a child starts from a copy of its parent's game as it stands. A child tells its parent what
// it does, line by line, before it does it, so the lines survive however the child ends.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Where a child writes its lines.
class LineWriter {
  public:
    explicit LineWriter(int fd) : fd_(fd) {}
    void write(const std::string& line);

  private:
    int fd_;
};

struct ChildEnd {
    bool started = true;  // else no process could be made for it
    std::vector<std::string> lines;
    bool exited = false;  // else killed by `signal`
    int status = 0;       // the exit status
    int signal = 0;
    bool timedOut = false;
};

class Child {
  public:
    // Runs `body` in a child process (its return value is the exit status). With `quiet`, what
    // the child writes to standard error is thrown away. A child still running after
    // `timeoutSeconds` is ended by SIGALRM (the body may set the alarm again as it goes).
    static std::unique_ptr<Child> start(const std::function<int(LineWriter&)>& body, bool quiet,
                                        unsigned timeoutSeconds);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int fd() const { return fd_; }
    // Reads what has come; false once the child has closed its end.
    bool read();
    // Waits for the child to end.
    ChildEnd finish();

  private:
    Child(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    pid_t pid_;
    int fd_;
    std::string pending_;
    std::vector<std::string> lines_;
};

// Runs `count` children, at most `jobs` at a time; `end(i, ...)` hears how child i ended.
void runChildren(size_t count, int jobs, const std::function<std::unique_ptr<Child>(size_t)>& start,
                 const std::function<void(size_t, ChildEnd)>& end);

}  // namespace testing_support
