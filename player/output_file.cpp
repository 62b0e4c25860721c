#include "player/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace player {
namespace {

constexpr const char* kNotAFile = "it is not a regular file or a terminal";

// Why a file of this kind is no output; empty when it is one.
std::string kindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (!S_ISREG(mode) && !S_ISCHR(mode)) return kNotAFile;
    return {};
}

}  // namespace

std::string outputProblem(const std::string& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) == 0) {
        std::string kind = kindProblem(st.st_mode);
        if (!kind.empty()) return kind;
        // Opened for writing as the run will, and closed again unchanged: a read-only disk, or a
        // file this user may not write, says so now.
        int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return std::strerror(errno);
        close(fd);
        return {};
    }
    if (errno != ENOENT) return std::strerror(errno);  // a loop of links, a file as a folder
    struct stat link {};
    if (lstat(file.c_str(), &link) == 0) return "it is a link to nothing";
    std::string folder = std::filesystem::path(file).parent_path().string();
    if (!folder.empty() && stat(folder.c_str(), &st) != 0)
        return "its folder " + folder + " cannot be used: " + std::strerror(errno);
    // Made as the run will make it, and taken away again.
    int fd =
        open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(file.c_str());
    return {};
}

OutputFile openOutput(const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return OutputFile();
    };
    // Not waiting: a pipe with no reader fails at once (ENXIO) instead of holding the player.
    int fd =
        open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return fail(errno == ENXIO ? kNotAFile : std::strerror(errno));
    struct stat st {};
    std::string problem = fstat(fd, &st) != 0 ? std::strerror(errno) : kindProblem(st.st_mode);
    // Writes wait as usual once the file is known to be one we write.
    int flags = problem.empty() ? fcntl(fd, F_GETFL) : -1;
    if (problem.empty() && (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        problem = std::strerror(errno);
    std::FILE* out = problem.empty() ? fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (problem.empty()) problem = std::strerror(errno);
        // The descriptor is still ours: only a successful fdopen hands it to the stream.
        close(fd);
        return fail(problem);
    }
    return OutputFile(out);
}

bool writeOutput(const std::string& file, const void* bytes, size_t size, std::string* error) {
    OutputFile out = openOutput(file, error);
    if (!out) return false;
    int failure = 0;
    if (std::fwrite(bytes, 1, size, out.get()) != size) failure = errno;
    // release() keeps the owner from closing the stream a second time. Buffered bytes may be
    // written only now, so the result of fclose counts, but an earlier failure is the one kept.
    if (std::fclose(out.release()) != 0 && !failure) failure = errno;
    if (failure && error) *error = std::strerror(failure);
    return failure == 0;
}

std::unique_ptr<LineOutput> LineOutput::open(const std::string& target, const std::string& what,
                                             std::string* error) {
    if (target == "-") return std::unique_ptr<LineOutput>(new LineOutput(target, what, stdout, {}));
    std::string why;
    OutputFile file = openOutput(target, &why);
    if (!file) {
        if (error) *error = "cannot write " + what + " to " + target + ": " + why;
        return nullptr;
    }
    // Taken before the move, because the order in which the arguments of one call are evaluated is
    // not fixed.
    std::FILE* f = file.get();
    return std::unique_ptr<LineOutput>(new LineOutput(target, what, f, std::move(file)));
}

LineOutput::~LineOutput() {
    flush();
}

void LineOutput::writeLineByLine() {
    // setvbuf has to come before anything is written to the stream.
    std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ);
}

void LineOutput::noteFailure() {
    // Zero in failure_ means no failure, so a failed write that left errno at zero is stored as
    // EIO.
    if (!failure_) failure_ = errno ? errno : EIO;
}

void LineOutput::writeLine(const std::string& line) {
    std::string text = line + '\n';
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) noteFailure();
}

bool LineOutput::flush(std::string* error) {
    if (std::fflush(file_) != 0) noteFailure();
    if (failure_ && error)
        *error = "cannot write " + what_ + " to " +
                 (target_ == "-" ? std::string("standard output") : target_) + ": " +
                 std::strerror(failure_);
    return failure_ == 0;
}

}  // namespace player
