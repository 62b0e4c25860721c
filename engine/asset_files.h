// Where the game's files are read from: a folder on the desktop, the APK's assets on a phone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class AssetFiles {
  public:
    virtual ~AssetFiles() = default;
    // The file's bytes, at most `most` of them from its start; false when it cannot be read.
    virtual bool read(const std::string& path, std::vector<uint8_t>* bytes,
                      size_t most = std::numeric_limits<size_t>::max()) const = 0;
    virtual bool exists(const std::string& path) const = 0;
};

// Files on disk.
class DiskFiles : public AssetFiles {
  public:
    bool read(const std::string& path, std::vector<uint8_t>* bytes,
              size_t most = std::numeric_limits<size_t>::max()) const override;
    bool exists(const std::string& path) const override;
};

}  // namespace engine
