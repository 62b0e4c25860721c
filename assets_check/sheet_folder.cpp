/*
 * Makes the sheet's folder and its subfolders on disk, hands out numbered names in them, and
 * writes bytes or text under those names. open() comes first, since the naming and writing methods
 * join their relative names to the folder it stores.
 */
#include "assets_check/sheet_folder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "assets_check/pack_folder.h"

namespace assets_check {

namespace fs = std::filesystem;

bool SheetFolder::open(const std::string& dir, std::string* why) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir)) {
        *why = "cannot make the folder " + dir + (error ? ": " + error.message() : "");
        return false;
    }
    dir_ = dir;
    return true;
}

std::string SheetFolder::freshName(const std::string& kind, const std::string& extension) {
    subfolder(kind);
    // One counter serves all kinds: after "pictures/1.png" the first sound is "sounds/2.mp3".
    return kind + "/" + std::to_string(++count_) + extension;
}

std::string SheetFolder::subfolder(const std::string& relative) {
    fs::path path = fs::path(dir_) / relative;
    std::error_code error;
    fs::create_directories(path, error);
    return path.string();
}

// Replaces a file already there. The parent folder is not made here, so freshName() or subfolder()
// must have made it; otherwise the open fails and false comes back.
bool SheetFolder::write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::ofstream out(fs::path(dir_) / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool SheetFolder::write(const std::string& relative, const std::string& text) {
    return write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string knownExtension(const std::string& name) {
    // The name must be longer than the extension, so a file called just ".png" gets ".bin".
    for (const char* known : {".png", ".mp3", ".wav"})
        if (endsCaseless(name, known) && name.size() > std::string(known).size()) return known;
    return ".bin";
}

}  // namespace assets_check
