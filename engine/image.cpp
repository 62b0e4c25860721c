#include "engine/image.h"

#include <stb/stb_image.h>

#include <atomic>
#include <cstring>

#include "engine/app.h"
#include "engine/asset_files.h"
#include "engine/log.h"

namespace engine {
namespace {

uint64_t nextImageId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

std::atomic<uint64_t> imagesDestroyed{0};
std::atomic<size_t> imagesAlive{0};
std::atomic<size_t> imagesDecoded{0};

// Logs a picture that cannot be used, once per file.
void logOnce(const std::string& file, const std::string& line) {
    if (App::get().assets().noteFailure(file)) log("image: %s", line.c_str());
}

}  // namespace

bool acceptablePictureSize(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide &&
           static_cast<size_t>(w) * static_cast<size_t>(h) * 4 <= kMaxPictureBytes;
}

std::string pictureDecodeFailure() {
    const char* reason = stbi_failure_reason();
    // The decoder says nothing when the data simply stops.
    return reason && *reason ? reason : "the file is cut short or damaged";
}

Image::Image(std::string file, std::string path, int width, int height)
    : file_(std::move(file)),
      path_(std::move(path)),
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
    pixels_ = std::move(rgba);
}

void Image::releasePixels() const {
    if (path_.empty()) return;
    keepPixels({});
    decoded_ = false;
}

std::shared_ptr<Image> Image::fromPixels(std::string name, int width, int height,
                                         std::vector<uint8_t> rgba) {
    auto image = std::make_shared<Image>(std::move(name), std::string(), width, height);
    image->keepPixels(std::move(rgba));
    image->decoded_ = true;
    return image;
}

const std::vector<uint8_t>& Image::pixels() const {
    if (decoded_) return pixels_;
    decoded_ = true;
    if (empty() || path_.empty()) return pixels_;
    std::string error;
    std::vector<uint8_t> file;
    if (!App::get().assets().files().read(path_, &file, kMaxPictureFileBytes + 1, &error)) {
        logOnce(file_, "cannot open " + file_ + ": " + error);
        return pixels_;
    }
    if (file.size() > kMaxPictureFileBytes) {
        logOnce(file_, file_ + " is more than " + std::to_string(kMaxPictureFileBytes) + " bytes");
        return pixels_;
    }
    int w = 0, h = 0, channels = 0;
    int length = static_cast<int>(file.size());
    // The size was checked when the file was first opened; check again in case it changed.
    if (!stbi_info_from_memory(file.data(), length, &w, &h, &channels) || w != width_ ||
        h != height_) {
        logOnce(file_, file_ + " changed on disk since it was first read");
        return pixels_;
    }
    unsigned char* data = stbi_load_from_memory(file.data(), length, &w, &h, &channels, 4);
    if (!data) {
        logOnce(file_, "cannot decode " + file_ + ": " + pictureDecodeFailure());
        return pixels_;
    }
    keepPixels(
        std::vector<uint8_t>(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4));
    stbi_image_free(data);
    return pixels_;
}

std::shared_ptr<Image> decodePng(const std::string& name, const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, channels = 0;
    int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        log("image: %s is not a picture we can read: %s", name.c_str(),
            pictureDecodeFailure().c_str());
        return nullptr;
    }
    if (!acceptablePictureSize(w, h)) {
        log("image: %s claims %dx%d pixels, refused", name.c_str(), w, h);
        return nullptr;
    }
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        log("image: cannot decode %s: %s", name.c_str(), pictureDecodeFailure().c_str());
        return nullptr;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return Image::fromPixels(name, w, h, std::move(rgba));
}

}  // namespace engine
