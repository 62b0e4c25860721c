#include "engine/image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "engine/log.h"
#include "engine/png_file.h"

namespace engine {
namespace {

uint64_t nextImageId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

std::atomic<uint64_t> imagesDestroyed{0};
std::atomic<size_t> imagesAlive{0};
std::atomic<size_t> imagesDecoded{0};

std::string decoderFailure() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "the decoder gives no reason";
}

// The RGBA pixels of a whole PNG file, or why it cannot be decoded.
std::optional<std::vector<uint8_t>> decodeRgba(const uint8_t* png, size_t size, int* w, int* h,
                                               std::string* why) {
    *why = pngProblem(png, size);
    if (!why->empty()) return std::nullopt;
    if (size > static_cast<size_t>(INT32_MAX)) {
        *why = "the file is too large";
        return std::nullopt;
    }
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(png, static_cast<int>(size), w, h, &channels, 4);
    if (!pixels) {
        *why = decoderFailure();
        return std::nullopt;
    }
    std::vector<uint8_t> rgba(pixels,
                              pixels + static_cast<size_t>(*w) * static_cast<size_t>(*h) * 4);
    stbi_image_free(pixels);
    return rgba;
}

Image::Look lookOf(const std::vector<uint8_t>& rgba) {
    Image::Look look;
    look.known = !rgba.empty();
    look.opaque = look.uniform = look.known;
    if (!look.known) return look;
    std::copy_n(rgba.data(), 4, look.colour);
    for (size_t i = 0; i < rgba.size() && (look.opaque || look.uniform); i += 4) {
        look.opaque = look.opaque && rgba[i + 3] == 255;
        look.uniform = look.uniform && std::equal(look.colour, look.colour + 4, &rgba[i]);
    }
    return look;
}

// Each colour weighed by its alpha, rounded to the nearest: what filtering and blending want, so a
// clear texel, whatever colour it was saved with, adds nothing to its neighbours.
void premultiplyAlpha(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        for (size_t c = i; c < i + 3; ++c) {
            const unsigned weighed = rgba[c] * alpha + 128;
            rgba[c] = static_cast<uint8_t>((weighed + (weighed >> 8)) >> 8);
        }
    }
}

}  // namespace

bool acceptablePictureSize(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide &&
           static_cast<size_t>(w) * static_cast<size_t>(h) * 4 <= kMaxPictureBytes;
}

Image::Image(std::string file, std::string path, int width, int height, PictureSource* source)
    : file_(std::move(file)),
      path_(std::move(path)),
      source_(source),
      width_(width),
      height_(height),
      id_(nextImageId()) {
    ++imagesAlive;
}

Image::~Image() {
    ++imagesDestroyed;
    --imagesAlive;
    if (!pixels_.empty()) --imagesDecoded;
}

uint64_t Image::destroyedCount() {
    return imagesDestroyed.load();
}
size_t Image::liveCount() {
    return imagesAlive.load();
}
size_t Image::decodedCount() {
    return imagesDecoded.load();
}

void Image::keepPixels(std::vector<uint8_t> rgba) const {
    if (pixels_.empty() && !rgba.empty()) ++imagesDecoded;
    if (!pixels_.empty() && rgba.empty()) --imagesDecoded;
    if (!rgba.empty() && !look_.known) look_ = lookOf(rgba);
    premultiplyAlpha(rgba);
    pixels_ = std::move(rgba);
}

const Image::Look& Image::look() const {
    if (look_.known || empty()) return look_;
    pixels();
    if (look_.uniform) releasePixels();
    return look_;
}

void Image::releasePixels() const {
    if (path_.empty()) return;
    keepPixels({});
    decoded_ = false;
}

std::shared_ptr<Image> Image::fromPixels(std::string name, int width, int height,
                                         std::vector<uint8_t> rgba) {
    auto image = std::make_shared<Image>(std::move(name), std::string(), width, height, nullptr);
    image->keepPixels(std::move(rgba));
    image->decoded_ = true;
    return image;
}

const std::vector<uint8_t>& Image::pixels() const {
    if (decoded_) return pixels_;
    decoded_ = true;
    if (empty() || path_.empty() || !source_) return pixels_;
    std::string error;
    std::vector<uint8_t> png;
    if (!source_->readPicture(path_, &png, kMaxPictureFileBytes + 1, &error)) {
        source_->refusePicture(file_, "cannot open " + file_ + ": " + error);
        return pixels_;
    }
    if (png.size() > kMaxPictureFileBytes) {
        source_->refusePicture(
            file_, file_ + " is more than " + std::to_string(kMaxPictureFileBytes) + " bytes");
        return pixels_;
    }
    // The size was checked when the file was first opened; check again in case it changed.
    std::optional<PngSize> size = pngSize(png.data(), png.size());
    if (!size || size->width != width_ || size->height != height_) {
        source_->refusePicture(file_, file_ + " changed on disk since it was first read");
        return pixels_;
    }
    int w = 0, h = 0;
    auto rgba = decodeRgba(png.data(), png.size(), &w, &h, &error);
    if (!rgba) {
        source_->refusePicture(file_, "cannot decode " + file_ + ": " + error);
        return pixels_;
    }
    keepPixels(std::move(*rgba));
    return pixels_;
}

std::shared_ptr<Image> decodePng(const std::string& name, const uint8_t* data, size_t size) {
    std::optional<PngSize> claimed = pngSize(data, size);
    if (!claimed) {
        log("image: %s is not a PNG picture", name.c_str());
        return nullptr;
    }
    if (!acceptablePictureSize(claimed->width, claimed->height)) {
        log("image: %s claims %dx%d pixels, refused", name.c_str(), claimed->width,
            claimed->height);
        return nullptr;
    }
    int w = 0, h = 0;
    std::string why;
    auto rgba = decodeRgba(data, size, &w, &h, &why);
    if (!rgba) {
        log("image: cannot decode %s: %s", name.c_str(), why.c_str());
        return nullptr;
    }
    return Image::fromPixels(name, w, h, std::move(*rgba));
}

}  // namespace engine
