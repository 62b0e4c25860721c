// Where the game's files are read from: a folder on the desktop, the APK's assets on a phone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetFiles {
  public:
    virtual ~AssetFiles() = default;
    // The file's bytes, at most `most` of them from its start; false, and the reason in `error`,
    // when it cannot be read.
    virtual bool read(const std::string& path, std::vector<uint8_t>* bytes,
                      size_t most = std::numeric_limits<size_t>::max(),
                      std::string* error = nullptr) const = 0;
    virtual bool exists(const std::string& path) const = 0;
};

// Files on disk. Only regular files are read: a named pipe where a picture should be would block
// the game in open() for ever, and a folder reads as garbage (or as an 8 EiB file).
class DiskFiles : public AssetFiles {
  public:
    bool read(const std::string& path, std::vector<uint8_t>* bytes,
              size_t most = std::numeric_limits<size_t>::max(),
              std::string* error = nullptr) const override;
    bool exists(const std::string& path) const override;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// `path` on disk, open for reading, when it is a regular file of at most `maxBytes`; nullptr and
// the reason in `error` ("No such file or directory", "it is a folder", ...) when it is not.
FilePtr openRegularFile(const std::string& path, size_t maxBytes, std::string* error);

}  // namespace engine
