/*
 * Turns the built-in manifest text into the list of files the game asks for, each with the
 * report's own kind, and tells from a name alone how a sound is played and whether a texture stays
 * inside the folder.
 */
#include "assets_check/named_files.h"

#include <sstream>

#include "app/sound_switch.h"
#include "content/manifest.h"
#include "levels/kit/sounds.h"

namespace assets_check {

// The text of content/manifest.txt, as it was when the checker was built.
extern const char* const kBuiltInManifest;

namespace {

FileKind kindOf(content::Kind kind) {
    switch (kind) {
        case content::Kind::Image:
            return FileKind::Picture;
        case content::Kind::Particle:
            return FileKind::ParticleFile;
        case content::Kind::Sound:
            return FileKind::Sound;
    }
    return FileKind::Other;
}

}  // namespace

const std::vector<NamedFile>& gameNames() {
    // Parsed once, on the first call; later calls return the same vector, so references to it stay
    // valid.
    static const std::vector<NamedFile> names = [] {
        std::istringstream text(kBuiltInManifest);
        std::vector<NamedFile> all;
        for (const content::Entry& e : content::parseManifest(text, "manifest.txt").entries)
            all.push_back({e.name, kindOf(e.kind)});
        return all;
    }();
    return names;
}

bool isMusic(const std::string& sound) {
    return sound == game::kBackgroundMusic;
}

bool isLooped(const std::string& sound) {
    return isMusic(sound) || sound == game::kit::kRubbingSound;
}

bool isPlainFileName(const std::string& name) {
    // Refusing both slashes rules out "../a.png" and "/a.png"; "a..png" still passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace assets_check
