// Each screen of the game drawn with the pack: the pictures it holds and what they cost decoded
// against the game's memory ceiling, the pages the OpenGL ES 2 atlas opens for it, and a
// screenshot with its touch boxes and hint fingertips for the contact sheet.
#pragma once

#include <cstddef>
#include <string>

#include "assets_check/report.h"
#include "assets_check/sheet_folder.h"
#include "engine/assets.h"
#include "engine/memory_budget.h"

namespace assets_check {

// The most the game holds decoded (pictures, textures, atlas pages, scaled copies, effects): a
// screen's own pictures must stay within it.
constexpr size_t kMemoryCeiling = engine::kMemoryCeiling;

// How long a screen plays before it is measured and drawn: its fade is over and what slides in
// has come to rest.
constexpr float kSettleSeconds = 1.5f;

// Every screen of the game, into the report; with a sheet, each one's screenshot is written in it.
void checkScreens(const std::string& assets, Report& report, SheetFolder* sheet);

}  // namespace assets_check
