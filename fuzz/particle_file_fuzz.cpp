// Particle files as any tool may write them: the property list's XML, its typed values, and the
// texture named in the assets folder or carried inside as base64 of a gzip'd PNG.
#include <cstddef>
#include <cstdint>

#include "engine/particle_file.h"
#include "fuzz/engine_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The textures the content pack's particle files name.
    static const fuzzing::AssetsFolder folder{"particle_dot.png", "particle_chip.png",
                                              "particle_star.png", "particle_drop.png"};
    folder.forgetEverythingRead();
    engine::ParticleDescriptionPtr d = engine::parseParticleFile("fuzz.plist", data, size);
    if (d && d->texture) d->texture->pixels();
    return 0;
}
