// The player's scripts: any bytes at all give the commands or the first line that is wrong.
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = player::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (auto* error = std::get_if<player::ScriptError>(&parsed)) error->text();
    return 0;
}
