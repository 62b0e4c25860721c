// The whole check of a content folder, in the order a team reads it: the files, the particle
// files, the pictures and sounds, the touch targets, hands and drags, the screens, and the
// played-through scripts.
#pragma once

#include <string>

#include "assets_check/played_through.h"
#include "assets_check/report.h"
#include "assets_check/sheet_folder.h"

namespace assets_check {

// With a sheet, the thumbnails, sound copies, screenshots and the scripts' screenshots are
// written into it.
Report checkFolder(const std::string& folder, const PlayThrough& play, SheetFolder* sheet);

}  // namespace assets_check
