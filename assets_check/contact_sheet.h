// The contact sheet: one HTML page that opens from a local file with no server, showing every
// picture as a thumbnail with its name, size and findings, every screen drawn with its touch
// boxes and hint fingertips outlined over it, every sound with a player and its loudness, and
// the played-through scripts' screenshots.
#pragma once

#include <string>

#include "assets_check/report.h"

namespace assets_check {

constexpr const char* kContactSheetPage = "index.html";

// The page, whose links are the files the check wrote into the sheet's folder.
std::string contactSheet(const Report& report);

}  // namespace assets_check
