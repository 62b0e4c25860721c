// content_generator MANIFEST FOLDER [STAMP]: writes the content pack of MANIFEST into FOLDER
// and, when it succeeded, touches STAMP (so the build knows the pack is up to date).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "content/generator.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s MANIFEST FOLDER [STAMP]\n", argv[0]);
        return 2;
    }
    try {
        auto started = std::chrono::steady_clock::now();
        content::Manifest manifest = content::loadManifest(argv[1]);
        int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        content::PackSummary summary = content::generatePack(manifest, argv[2], threads);
        if (argc == 4) {
            std::ofstream stamp(argv[3], std::ios::trunc);
            stamp << summary.images + summary.particles + summary.sounds << " files\n";
            if (!stamp) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("content pack: %d images, %d particle files, %d sounds in %s (%.2f s)\n",
                    summary.images, summary.particles, summary.sounds, argv[2], seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
