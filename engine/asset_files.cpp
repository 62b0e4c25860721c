#include "engine/asset_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

void fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

std::string tooLarge(unsigned long long size, size_t maxBytes) {
    return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " allowed";
}

// Why the open file cannot be read as one of the game's files; empty when it can.
std::string problemWith(int fd, size_t maxBytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return tooLarge(static_cast<unsigned long long>(info.st_size), maxBytes);
    return {};
}

// Up to `most` bytes of the open file from where it stands.
bool readOpen(std::FILE* f, std::vector<uint8_t>* bytes, size_t most, std::string* error) {
    uint8_t chunk[1 << 16];
    while (bytes->size() < most) {
        size_t want = std::min(sizeof chunk, most - bytes->size());
        size_t got = std::fread(chunk, 1, want, f);
        bytes->insert(bytes->end(), chunk, chunk + got);
        if (got < want) {
            if (!std::ferror(f)) break;
            fail(error, std::strerror(errno));
            return false;
        }
    }
    return true;
}

}  // namespace

bool AssetFiles::readWhole(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                           std::string* error) const {
    // One byte past the most is enough to tell a larger file.
    if (!read(path, bytes, most == std::numeric_limits<size_t>::max() ? most : most + 1, error))
        return false;
    if (bytes->size() <= most) return true;
    bytes->clear();
    fail(error, "it is more than " + std::to_string(most) + " bytes");
    return false;
}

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
    return f && readOpen(f.get(), bytes, most, error);
}

bool DiskFiles::readWhole(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                          std::string* error) const {
    bytes->clear();
    FilePtr f = openRegularFile(path, most, error);
    if (!f) return false;
    // Set aside once: grown as it is read, a file's bytes would be held twice over on the way.
    struct stat info {};
    if (fstat(fileno(f.get()), &info) == 0)
        bytes->reserve(std::min(most, static_cast<size_t>(info.st_size)));
    if (!readOpen(f.get(), bytes, most, error)) return false;
    // Grown since it was opened: what was read is not the whole file.
    if (bytes->size() == most && std::fgetc(f.get()) != EOF) {
        bytes->clear();
        fail(error, "it grew past the " + std::to_string(most) + " bytes allowed as it was read");
        return false;
    }
    return true;
}

bool DiskFiles::staysInside(const std::string& folder, const std::string& path) const {
    auto resolved = [](const std::string& p) {
        std::unique_ptr<char, decltype(&std::free)> whole(realpath(p.c_str(), nullptr), std::free);
        return whole ? std::string(whole.get()) : std::string();
    };
    std::string file = resolved(path);
    if (file.empty()) return errno == ENOENT || errno == ENOTDIR;
    std::string root = resolved(folder.empty() ? "." : folder);
    if (root.empty()) return false;
    if (root.back() != '/') root += '/';
    return file.compare(0, root.size(), root) == 0;
}

bool DiskFiles::exists(const std::string& path) const {
    return openRegularFile(path, std::numeric_limits<size_t>::max(), nullptr) != nullptr;
}

}  // namespace engine
