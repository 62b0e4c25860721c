/*
 * Lists a folder once and answers later questions about its names from that listing, not from the
 * disk. Opening fills two maps, one by exact name and one by lower-cased name, and then points the
 * engine's assets at the folder, so it must succeed before pictures are read. Refusals the engine
 * reports are kept by file, for the caller to ask about after a picture fails.
 */
#include "assets_check/pack_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace assets_check {

namespace fs = std::filesystem;

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsCaseless(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           lowerCase(name.substr(name.size() - ending.size())) == lowerCase(ending);
}

bool PackFolder::open(const std::string& dir, std::string* why) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        *why = "cannot read " + dir + ": " + (error ? error.message() : "it is not a folder");
        return false;
    }
    dir_ = dir;
    entries_.clear();
    byLowerCase_.clear();
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A separate error code: an entry whose kind cannot be told is listed as not regular, and
        // the listing goes on.
        std::error_code kindError;
        entries_[name] = it->is_regular_file(kindError);
        byLowerCase_.emplace(lowerCase(name), name);
    }
    if (error) {
        *why = "cannot list " + dir + ": " + error.message();
        return false;
    }
    assets_.setRoot(dir);
    return true;
}

std::optional<std::string> PackFolder::sameButCase(const std::string& name) const {
    // With "Hat.png" and "hat.png" both under the key "hat.png", the exact name is skipped and the
    // other returned.
    auto [from, to] = byLowerCase_.equal_range(lowerCase(name));
    for (auto it = from; it != to; ++it)
        if (it->second != name) return it->second;
    return std::nullopt;
}

bool PackFolder::read(const std::string& name, std::vector<uint8_t>* bytes, size_t most,
                      std::string* why) const {
    return assets_.files().read(pathOf(name), bytes, most, why);
}

void PackFolder::Assets::refusePicture(const std::string& file, const std::string& why) {
    // The first reason given for a file is kept; a later one does not replace it.
    refusals_.emplace(file, why);
    engine::Assets::refusePicture(file, why);
}

std::string PackFolder::Assets::refusal(const std::string& file) const {
    auto found = refusals_.find(file);
    return found == refusals_.end() ? std::string() : found->second;
}

}  // namespace assets_check
