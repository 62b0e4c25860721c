// Pictures as any tool may write them, both ways the game reads one: decoded from memory (the
// textures embedded in particle files), and from a file through the asset service, which reads
// the size from the header first and the pixels when the picture is drawn.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/app.h"
#include "engine/image.h"
#include "fuzz/engine_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::AssetsFolder folder;
    engine::decodePng("fuzz.png", data, size);

    folder.forgetEverythingRead();
    std::ofstream(folder.pathOf("fuzz.png"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ImagePtr picture = engine::App::get().assets().picture("fuzz.png");
    picture->pixels();
    return 0;
}
