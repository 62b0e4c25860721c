/*
 * Decodes one picture through the pack, records its size, judges it against two GPU limits and,
 * when a sheet is given, writes a small PNG copy into it. A picture that cannot be decoded ends
 * the check early with a reason and gets neither a size finding nor a thumbnail. Thumbnails are
 * scaled in memory, encoded into a byte vector through the PNG writer's callback, and handed to
 * the sheet under a fresh name.
 */
#include "assets_check/pictures.h"

#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace assets_check {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

void judgeSides(const PictureRecord& picture, Report& report) {
    const int side = std::max(picture.width, picture.height);
    const std::string size = std::to_string(picture.width) + " x " + std::to_string(picture.height);
    // Only the longer side counts, and the limits themselves pass: 2048 gives no finding, 2049 to
    // 4096 the second one, 4097 and more the first.
    if (side > kLargeGpuTextureSide)
        report.find(Area::Gpu, Weight::ReachesPlayer, picture.name,
                    size + " pixels: larger than a phone's " +
                        std::to_string(kLargeGpuTextureSide) + "-pixel textures (and " +
                        std::to_string(kSmallGpuTextureSide) + "), so phones show nothing of it");
    else if (side > kSmallGpuTextureSide)
        report.find(Area::Gpu, Weight::ReachesPlayer, picture.name,
                    size + " pixels: larger than " + std::to_string(kSmallGpuTextureSide) +
                        " a side, so a phone whose GPU makes textures of at most " +
                        std::to_string(kSmallGpuTextureSide) + " pixels shows nothing of it");
}

std::string writeThumbnail(const engine::Image& image, const std::vector<uint8_t>& rgba,
                           SheetFolder& sheet) {
    const int w = image.width(), h = image.height();
    // Shrinks to fit but does not enlarge: 1000 x 20 has a k of 0.16 and becomes 160 x 3, while
    // 100 x 50 keeps its size.
    const float k =
        std::min(1.0f, static_cast<float>(kThumbnailSide) / static_cast<float>(std::max(w, h)));
    // A thin side may round to nothing, as 2000 x 5 would give a height of 0, so both are held to
    // at least one pixel.
    const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * k)));
    const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * k)));
    std::vector<uint8_t> small(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    // A stride of 0 tells stb that the rows are packed without gaps.
    if (!stbir_resize_uint8(rgba.data(), w, h, 0, small.data(), tw, th, 0, 4)) return {};
    std::vector<uint8_t> png = encodeRgbaPng(small, tw, th);
    const std::string name = sheet.freshName("pictures", ".png");
    return !png.empty() && sheet.write(name, png) ? name : std::string();
}

}  // namespace

std::vector<uint8_t> encodeRgbaPng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4))
        out.clear();
    return out;
}

PictureRecord checkPicture(PackFolder& pack, const std::string& name, Report& report,
                           SheetFolder* sheet, std::string* problem) {
    PictureRecord picture;
    picture.name = name;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(pack.pathOf(name), error);
    // On an error file_size returns the largest value of its type, which must not be recorded as a
    // size.
    picture.fileBytes = error ? 0 : static_cast<size_t>(bytes);
    engine::ImagePtr image = pack.picture(name);
    picture.width = image->width();
    picture.height = image->height();
    const std::vector<uint8_t>& rgba = image->pixels();
    picture.readable = !image->empty() && !rgba.empty();
    if (!picture.readable) {
        *problem = pack.refusal(name);
        if (problem->empty()) *problem = "the picture is empty";
        return picture;
    }
    judgeSides(picture, report);
    if (sheet) picture.thumbnail = writeThumbnail(*image, rgba, *sheet);
    // Comes last, as the thumbnail is scaled from these pixels.
    image->releasePixels();
    return picture;
}

}  // namespace assets_check
