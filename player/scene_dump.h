// The scene dump: the scene being shown (during a change, the one being entered) as JSON, with
// positions in design points.
#pragma once

#include <string>

#include "engine/app.h"

namespace player {

// {"screen":..,"visible":[w,h],"designScale":[sx,sy],"t":..,"nodes":[...]}
std::string sceneDumpJson(const engine::App& app);

// Writes the dump to `file`; false and the reason in `error` when it cannot.
bool writeSceneDump(const engine::App& app, const std::string& file, std::string* error);

}  // namespace player
