// What the engine's fuzz targets share: the engine quiet (every refused input logs a line, which
// would bury the fuzzer's own report) and an assets folder of their own, emptied of everything
// read before each input, so one input cannot lean on another.
#pragma once

#include <stb/stb_image_write.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/app.h"

namespace fuzzing {

class AssetsFolder {
  public:
    // A fresh folder holding a small grey picture under each of these names.
    explicit AssetsFolder(std::initializer_list<const char*> pictures = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "makeover-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        std::vector<unsigned char> grey(4 * 4 * 4, 0x80);
        for (const char* file : pictures)
            stbi_write_png(pathOf(file).c_str(), 4, 4, 4, grey.data(), 4 * 4);
        engine::App::get().setLogStream(nullptr);
    }
    ~AssetsFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    AssetsFolder(const AssetsFolder&) = delete;
    AssetsFolder& operator=(const AssetsFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& file) const { return path_ + "/" + file; }

    // The asset service as in a fresh process, looking in this folder.
    void forgetEverythingRead() const {
        engine::Assets& assets = engine::App::get().assets();
        assets.clear();
        assets.setRoot(path_);
    }

  private:
    std::string path_;
};

}  // namespace fuzzing
