/*
 * Fills a fresh temporary folder with a link to each file of the pack, or a copy where linking
 * fails, and deletes the folder in the destructor. Changes go by file name within that folder, and
 * new bytes always go into a new file.
 */
#include "pack_copy.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace assets_check_test {

namespace fs = std::filesystem;

PackCopy::PackCopy() {
    std::string pattern = (fs::temp_directory_path() / "assets-check-pack-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
    for (const fs::directory_entry& e : fs::directory_iterator(MAKEOVER_ASSETS_DIR)) {
        const fs::path to = fs::path(dir_) / e.path().filename();
        std::error_code error;
        fs::create_hard_link(e.path(), to, error);
        if (error) fs::copy_file(e.path(), to);
    }
}

PackCopy::~PackCopy() {
    std::error_code error;
    fs::remove_all(dir_, error);
}

void PackCopy::replace(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // Opening the linked file for writing would empty the data it shares with the source pack, so
    // the link goes first. A name that is not there is no error, which lets replace add files.
    remove(name);
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void PackCopy::remove(const std::string& name) const {
    std::error_code error;
    fs::remove(path(name), error);
}

void PackCopy::rename(const std::string& from, const std::string& to) const {
    fs::rename(path(from), path(to));
}

std::vector<uint8_t> PackCopy::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

assets_check::PlayThrough builtPlayThrough() {
    return {MAKEOVER_PLAYER, MAKEOVER_SCRIPTS_DIR, MAKEOVER_ASSETS_DIR};
}

}  // namespace assets_check_test
