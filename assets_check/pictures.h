// The pictures of the pack: each one read and decoded as the game does, its size against the
// largest textures of OpenGL ES 2 phones, and a thumbnail for the contact sheet.
#pragma once

#include <string>

#include "assets_check/pack_folder.h"
#include "assets_check/report.h"
#include "assets_check/sheet_folder.h"

namespace assets_check {

// The two common limits of OpenGL ES 2 phones' textures: a picture larger than one of them a side
// shows as nothing on a phone whose GPU stops there.
constexpr int kSmallGpuTextureSide = 2048;
constexpr int kLargeGpuTextureSide = 4096;

// How large a thumbnail of the contact sheet is, at most, a side.
constexpr int kThumbnailSide = 160;

// Reads `name` from the pack; why the game cannot use it goes to `problem`, what a phone's GPU
// makes of it to the report's findings. With a sheet, a thumbnail is written into it.
PictureRecord checkPicture(PackFolder& pack, const std::string& name, Report& report,
                           SheetFolder* sheet, std::string* problem);

// RGBA pixels (row 0 at the top) as a PNG file's bytes; empty when they cannot be written.
std::vector<uint8_t> encodeRgbaPng(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace assets_check
