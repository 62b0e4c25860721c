/*
 * Opens files from disk and reads them into memory, admitting only regular files. Both reading and
 * the existence test go through one open routine, which opens first and then inspects the
 * descriptor, so the checks apply to the very file that is read. Failures travel back as text
 * through an optional error pointer.
 */
#include "engine/asset_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

// Why the open file cannot be read as one of the game's files; empty when it can.
std::string problemWith(int fd, size_t maxBytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return "it is " + std::to_string(info.st_size) + " bytes, more than the " +
               std::to_string(maxBytes) + " allowed";
    return {};
}

}  // namespace

FilePtr openRegularFile(const std::string& path, size_t maxBytes, std::string* error) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(error, std::strerror(errno));
        return nullptr;
    }
    // The checks come before fdopen, so a refused file never gets a stream; its descriptor is
    // closed by hand below.
    std::string problem = problemWith(fd, maxBytes);
    std::FILE* file = problem.empty() ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        // Taken before close(), which may itself change errno. On success the stream owns the
        // descriptor, and closing the stream closes both.
        if (problem.empty()) problem = std::strerror(errno);
        ::close(fd);
        fail(error, problem);
        return nullptr;
    }
    return FilePtr(file);
}

bool DiskFiles::read(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                     std::string* error) const {
    bytes->clear();
    FilePtr f = openRegularFile(path, std::numeric_limits<size_t>::max(), error);
    if (!f) return false;
    uint8_t chunk[1 << 16];
    // Stops at `most` bytes or the end of the file: with `most` at 70000, a long file gives 65536
    // bytes, then 4464. A `most` of zero succeeds with no bytes.
    while (bytes->size() < most) {
        size_t want = std::min(sizeof chunk, most - bytes->size());
        size_t got = std::fread(chunk, 1, want, f.get());
        bytes->insert(bytes->end(), chunk, chunk + got);
        // A short read means end of file or an error, and only ferror tells them apart. On an
        // error, `bytes` keeps what was read so far.
        if (got < want) {
            if (!std::ferror(f.get())) break;
            fail(error, std::strerror(errno));
            return false;
        }
    }
    return true;
}

bool DiskFiles::exists(const std::string& path) const {
    return openRegularFile(path, std::numeric_limits<size_t>::max(), nullptr) != nullptr;
}

}  // namespace engine
