#include "engine/asset_files.h"

#include <algorithm>
#include <cstdio>

namespace engine {

bool DiskFiles::read(const std::string& path, std::vector<uint8_t>* bytes, size_t most) const {
    bytes->clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[1 << 16];
    bool ok = true;
    while (bytes->size() < most) {
        size_t want = std::min(sizeof chunk, most - bytes->size());
        size_t got = std::fread(chunk, 1, want, f);
        bytes->insert(bytes->end(), chunk, chunk + got);
        if (got < want) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

bool DiskFiles::exists(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

}  // namespace engine
