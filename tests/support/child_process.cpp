/*
 * Runs a body in a forked process and gathers the lines it writes through a pipe. Child::start
 * forks, and each side closes the pipe end it does not use. The parent then calls read until it
 * returns false, and finish, which collects the wait status and hands over the lines. runChildren
 * drives several children this way from one poll loop.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace testing_support {

// A write may take only part of the text, so the loop goes on from what is done; an interrupted
// call is tried again, any other failure drops the rest. Nothing is buffered here, so a written
// line outlives a crash.
void LineWriter::write(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::unique_ptr<Child> Child::start(const std::function<int(LineWriter&)>& body, bool quiet,
                                    unsigned timeoutSeconds) {
    int fds[2];
    if (pipe(fds) != 0) return nullptr;
    // Text still buffered at the fork would be copied into the child and printed by both
    // processes.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return nullptr;
    }
    if (pid == 0) {
        close(fds[0]);
        if (quiet) {
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
        }
        // A hang ends by the alarm's default action, which the parent sees as SIGALRM.
        signal(SIGALRM, SIG_DFL);
        // The seconds count from here; 0 sets no alarm.
        alarm(timeoutSeconds);
        LineWriter out(fds[1]);
        int status = body(out);
        std::fflush(nullptr);
        // Skips the exit handlers and static destructors copied from the parent, hence the flush
        // by hand above.
        _exit(status);
    }
    // The pipe ends only when every write end is closed; with this one open, finish would wait
    // forever.
    close(fds[1]);
    return std::unique_ptr<Child>(new Child(pid, fds[0]));
}

// After finish, pid_ is -1 and there is nothing to kill; otherwise the child is killed and waited
// for, so no zombie stays.
Child::~Child() {
    if (fd_ >= 0) close(fd_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// One call takes at most 4096 bytes, and a line may arrive in pieces: "ab\ncd" yields the line
// "ab" and keeps "cd" pending until its newline comes.
bool Child::read() {
    char buffer[4096];
    ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
    for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
        lines_.push_back(pending_.substr(0, nl));
        pending_.erase(0, nl + 1);
    }
    return true;
}

// Drains the pipe before waiting, since a child blocked on a full pipe could not exit. It moves
// the lines out and gives up the pid, so call it once.
ChildEnd Child::finish() {
    while (read()) {
    }
    ChildEnd end;
    end.lines = std::move(lines_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
        end.timedOut = end.signal == SIGALRM;
    }
    return end;
}

// Calls `end` in the order the children finish, not by index; `jobs` below 1 counts as 1.
void runChildren(size_t count, int jobs, const std::function<std::unique_ptr<Child>(size_t)>& start,
                 const std::function<void(size_t, ChildEnd)>& end) {
    struct Running {
        size_t index;
        std::unique_ptr<Child> child;
    };
    std::vector<Running> running;
    size_t next = 0;
    const size_t most = jobs < 1 ? 1 : static_cast<size_t>(jobs);
    while (next < count || !running.empty()) {
        while (running.size() < most && next < count) {
            size_t i = next++;
            std::unique_ptr<Child> child = start(i);
            if (!child) {
                ChildEnd none;
                none.started = false;
                end(i, std::move(none));
                continue;
            }
            running.push_back({i, std::move(child)});
        }
        // Reached when the remaining starts all failed; poll with no descriptors and no time limit
        // would never return.
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Running& r : running)
            fds.push_back({r.child->fd(), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards so that erasing entry k shifts only entries already handled, and fds[k]
        // still matches running[k].
        for (size_t k = fds.size(); k-- > 0;) {
            if (fds[k].revents == 0) continue;
            if (running[k].child->read()) continue;
            end(running[k].index, running[k].child->finish());
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

}  // namespace testing_support
