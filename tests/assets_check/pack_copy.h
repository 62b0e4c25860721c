// A copy of the placeholder pack in a temporary folder of its own, to be given one fault; gone
// with the test. Its files are hard links where the file system allows: a fault replaces a file
// (never writes into one), so the pack it came from stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets_check/played_through.h"

namespace assets_check_test {

class PackCopy {
  public:
    PackCopy();
    ~PackCopy();
    PackCopy(const PackCopy&) = delete;
    PackCopy& operator=(const PackCopy&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Replaces a file of the pack with these bytes (or adds one).
    void replace(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void remove(const std::string& name) const;
    void rename(const std::string& from, const std::string& to) const;
    std::vector<uint8_t> read(const std::string& name) const;

  private:
    std::string dir_;
};

// How the tests play the scripts: the player built with them, the game's scripts, and the
// placeholder pack as the game's own pictures.
assets_check::PlayThrough builtPlayThrough();

}  // namespace assets_check_test
