// The contact sheet's folder: everything the checker writes for it goes here, under names the
// checker makes itself (never a name from the pack), so nothing lands outside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets_check {

class SheetFolder {
  public:
    // Creates the folder (and its parents) if needed; false, with why, when it cannot.
    bool open(const std::string& dir, std::string* why);
    const std::string& dir() const { return dir_; }

    // A fresh name for a file of `kind` ("pictures", "sounds", ...) with this extension, in a
    // folder of that kind: "pictures/12.png". Each call gives another.
    std::string freshName(const std::string& kind, const std::string& extension);
    // The folder of `kind` itself, made if needed ("scripts/level1"), as a path on disk.
    std::string subfolder(const std::string& relative);
    // Writes `bytes` at `relative` (a name from freshName or a subfolder); false when it cannot.
    bool write(const std::string& relative, const std::vector<uint8_t>& bytes);
    bool write(const std::string& relative, const std::string& text);

  private:
    std::string dir_;
    int count_ = 0;
};

// The extension of a pack's file name, lower-cased, when it is one a browser plays or shows
// (".png", ".mp3", ".wav"); ".bin" for anything else.
std::string knownExtension(const std::string& name);

}  // namespace assets_check
