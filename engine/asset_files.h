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
    // The whole file when it holds at most `most` bytes; false, and the reason, when it cannot be
    // read or is larger (told, where the files can tell, before any of it is read).
    virtual bool readWhole(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                           std::string* error) const;
    virtual bool exists(const std::string& path) const = 0;
    // Whether `path`, its links followed, lies inside `folder`; a file that is not there does
    // (nothing is read from it). Files with no links (an APK's) always do.
    virtual bool staysInside(const std::string& /*folder*/, const std::string& /*path*/) const {
        return true;
    }
};

// Files on disk. Only regular files are read: a named pipe where a picture should be would block
// the game in open() for ever, and a folder reads as garbage (or as an 8 EiB file).
class DiskFiles : public AssetFiles {
  public:
    bool read(const std::string& path, std::vector<uint8_t>* bytes,
              size_t most = std::numeric_limits<size_t>::max(),
              std::string* error = nullptr) const override;
    // Refused by its size on disk before a byte is read.
    bool readWhole(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                   std::string* error) const override;
    bool exists(const std::string& path) const override;
    // A link may point anywhere inside the folder, never out of it.
    bool staysInside(const std::string& folder, const std::string& path) const override;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// `path` on disk, open for reading, when it is a regular file of at most `maxBytes`; nullptr and
// the reason in `error` ("No such file or directory", "it is a folder", ...) when it is not.
FilePtr openRegularFile(const std::string& path, size_t maxBytes, std::string* error);

}  // namespace engine
