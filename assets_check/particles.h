// The particle files of the pack, read as the game reads them: what each asks for against what an
// emitter may hold and make, and the texture it resolves to.
#pragma once

#include <set>
#include <string>

#include "assets_check/pack_folder.h"
#include "assets_check/report.h"

namespace assets_check {

// Reads `name` from the pack; why the game cannot use it goes to `problem`. The texture files it
// names (inside the folder) are added to `textures`.
ParticleRecord checkParticleFile(PackFolder& pack, const std::string& name, Report& report,
                                 std::set<std::string>* textures, std::string* problem);

}  // namespace assets_check
