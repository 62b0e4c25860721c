// What the game names: every picture, particle file and sound of its own manifest (the list the
// placeholder pack is generated from, built into the checker), and how each sound is played.
#pragma once

#include <string>
#include <vector>

#include "assets_check/report.h"

namespace assets_check {

struct NamedFile {
    std::string name;
    FileKind kind;
};

// In the manifest's order.
const std::vector<NamedFile>& gameNames();

// How the game plays a sound: the music is decoded as it plays and loops; every other sound is an
// effect, decoded whole; the music and the rubbing sound loop.
bool isMusic(const std::string& sound);
bool isLooped(const std::string& sound);

// A name a file of the pack gives (a particle file's texture) that stays inside the folder: a
// plain file name, no folder, no way up, nothing absolute.
bool isPlainFileName(const std::string& name);

}  // namespace assets_check
