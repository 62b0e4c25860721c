// The content folder being checked: what it holds, and its files read through the game's own
// readers (the engine's assets), with the reason each one that cannot be used is refused.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace assets_check {

class PackFolder {
  public:
    // Lists the folder; false, with why, when it cannot be read as one.
    bool open(const std::string& dir, std::string* why);

    const std::string& dir() const { return dir_; }
    std::string pathOf(const std::string& name) const { return dir_ + "/" + name; }
    // The names of everything the folder holds, and whether each is a regular file.
    const std::map<std::string, bool>& entries() const { return entries_; }
    bool holds(const std::string& name) const { return entries_.count(name) != 0; }
    // Another entry whose name differs from `name` only in case, if the folder holds one.
    std::optional<std::string> sameButCase(const std::string& name) const;

    // The game's picture of a file, and why it was refused (empty while it is not).
    engine::ImagePtr picture(const std::string& name) { return assets_.picture(name); }
    std::string refusal(const std::string& name) const { return assets_.refusal(name); }
    // The whole file, up to `most` bytes.
    bool read(const std::string& name, std::vector<uint8_t>* bytes, size_t most,
              std::string* why) const;
    engine::Assets& assets() { return assets_; }

  private:
    class Assets : public engine::Assets {
      public:
        void refusePicture(const std::string& file, const std::string& why) override;
        std::string refusal(const std::string& file) const;

      private:
        std::map<std::string, std::string> refusals_;
    };

    std::string dir_;
    std::map<std::string, bool> entries_;
    std::multimap<std::string, std::string> byLowerCase_;
    Assets assets_;
};

std::string lowerCase(std::string s);
// Whether `name` ends with `ending`, in any case (".PNG" is a PNG name too).
bool endsCaseless(const std::string& name, const std::string& ending);

}  // namespace assets_check
