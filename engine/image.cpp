#include "engine/image.h"

#include <stb/stb_image.h>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <initializer_list>

#include "engine/log.h"

namespace engine {
namespace {

// Ids start at 1 and are not reused when a picture is destroyed.
uint64_t nextImageId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

std::atomic<uint64_t> imagesDestroyed{0};
std::atomic<size_t> imagesAlive{0};
std::atomic<size_t> imagesDecoded{0};

// The decoder's pixels are moved into the picture's own buffer this much at a time.
constexpr size_t kMoveChunk = size_t{1} << 20;

std::string decoderFailure() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "the decoder gives no reason";
}

// What the decoder (asked for RGBA) holds at once, phase by phase as it goes: it gathers the
// image data into one buffer (growing it by doubling), inflates it whole, unfilters it into a
// picture of the file's own channels (an interlaced one pass by pass into the whole), widens
// that to RGBA (through the palette, or at 16 bits a channel first), and a 16-bit picture is
// narrowed to 8 bits last; then the pixels move into the picture's own buffer.
size_t decoderPeak(const PngHeader& h, size_t imageData) {
    const uint64_t pixels = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
    const uint64_t sample = h.bitDepth == 16 ? 2 : 1, rgba = pixels * 4;
    const bool palette = h.colorType == 3;
    // An RGB picture is unfiltered with an alpha channel already; any other may get one from a
    // transparent colour the file names.
    const uint64_t channels = palette ? 1 : std::min(4, pngChannels(h.colorType) + 1);
    const uint64_t inflated = pngImageDataBytes(h), unfiltered = pixels * channels * sample;
    const uint64_t pass = h.interlaced ? pngLargestPassPixels(h) * channels * sample : 0;
    const uint64_t phases[] = {
        uint64_t{imageData} * 2,                                     // gathering
        uint64_t{imageData} + inflated,                              // inflating
        inflated + unfiltered + pass,                                // unfiltering
        palette ? inflated + unfiltered + rgba : 0,                  // through the palette
        !palette && channels != 4 ? unfiltered + rgba * sample : 0,  // widened to RGBA
        sample == 2 ? rgba * 2 + rgba : 0,                           // narrowed to 8 bits
        rgba + std::min<uint64_t>(rgba, kMoveChunk),                 // moved
    };
    uint64_t peak = *std::max_element(std::begin(phases), std::end(phases));
    return static_cast<size_t>(std::min<uint64_t>(peak, SIZE_MAX));
}

// The decoder's buffer of `size` bytes as the picture's own, moved a piece at a time with each
// piece of the decoder's buffer given back as soon as it has moved, so the pixels are never held
// twice over.
std::vector<uint8_t> movedPixels(unsigned char* decoded, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size);
#if defined(__linux__)
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(decoded);
    uintptr_t givenBack = (start + page - 1) / page * page;  // whole pages only
#endif
    for (size_t at = 0; at < size; at += kMoveChunk) {
        size_t n = std::min(kMoveChunk, size - at);
        out.insert(out.end(), decoded + at, decoded + at + n);
#if defined(__linux__)
        uintptr_t moved = (start + at + n) / page * page;
        if (moved > givenBack) {
            madvise(reinterpret_cast<void*>(givenBack), moved - givenBack, MADV_DONTNEED);
            givenBack = moved;
        }
#endif
    }
    stbi_image_free(decoded);
    return out;
}

// The RGBA pixels of a whole PNG file, or why it cannot be decoded.
std::vector<uint8_t> decodeRgba(const uint8_t* png, size_t size, int* w, int* h, std::string* why) {
    *why = pngProblem(png, size);
    if (!why->empty()) return {};
    if (size > static_cast<size_t>(INT32_MAX)) {
        *why = "the file is too large";
        return {};
    }
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(png, static_cast<int>(size), w, h, &channels, 4);
    if (!pixels) {
        *why = decoderFailure();
        return {};
    }
    return movedPixels(pixels, static_cast<size_t>(*w) * static_cast<size_t>(*h) * 4);
}

// Scans until both properties are disproved. Unless uniform stays true, colour is merely the first
// pixel. Two pixels of equal RGB with alpha 255 and 128 are neither opaque nor uniform.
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

std::string costText(size_t bytes) {
    return std::to_string(megabytesOf(bytes)) + " MB";
}

}  // namespace

bool acceptablePictureSize(int w, int h) {
    // The side limits alone are not enough: 8192 x 2048 costs exactly 64 MiB and passes, while
    // 8192 x 8192 would cost 256 MiB and is refused.
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide &&
           static_cast<size_t>(w) * static_cast<size_t>(h) * 4 <= kMaxPictureBytes;
}

size_t decodingBytes(const PngHeader& header, size_t fileBytes) {
    return fileBytes + decoderPeak(header, fileBytes);
}

std::string pictureProblem(const std::string& file, const PngHeader& header) {
    if (!acceptablePictureSize(header.width, header.height))
        return file + " claims " + std::to_string(header.width) + "x" +
               std::to_string(header.height) + " pixels, refused";
    size_t decoding = decodingBytes(header, 0), ceiling = memoryBudget().ceiling();
    if (decoding > ceiling)
        return "cannot decode " + file + ": decoding it takes " + costText(decoding) +
               " at once, more than the " + costText(ceiling) + " the game may hold decoded";
    return {};
}

Image::Image(std::string file, std::string path, const PngHeader& header, PictureSource* source)
    : file_(std::move(file)),
      path_(std::move(path)),
      source_(source),
      width_(header.width),
      height_(header.height),
      header_(header),
      id_(nextImageId()) {
    ++imagesAlive;
}

Image::Image(std::string file, int width, int height)
    : file_(std::move(file)), width_(width), height_(height), id_(nextImageId()) {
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
    pixelsHeld_.reset();
    // Room was made for them while they decoded (or they exist already): they are counted.
    if (!pixels_.empty()) pixelsHeld_ = Reservation::hold(MemoryUse::Pixels, pixels_.capacity());
}

const Image::Look& Image::look() const {
    if (look_.known || empty()) return look_;
    // Called for its side effect: a successful decode fills look_ through keepPixels. After a
    // failure look_ stays unknown.
    pixels();
    if (look_.uniform) releasePixels();
    return look_;
}

void Image::releasePixels() const {
    if (!source_ && png_.empty()) return;
    keepPixels({});
    decoded_ = false;
}

std::shared_ptr<Image> Image::fromPixels(std::string name, int width, int height,
                                         std::vector<uint8_t> rgba) {
    auto image = std::make_shared<Image>(std::move(name), width, height);
    image->keepPixels(std::move(rgba));
    image->decoded_ = true;
    return image;
}

std::shared_ptr<Image> Image::fromPng(std::string name, const PngHeader& header,
                                      std::vector<uint8_t> png, Reservation kept) {
    auto image = std::make_shared<Image>(std::move(name), std::string(), header, nullptr);
    image->png_ = std::move(png);
    image->keptPng_ = std::move(kept);
    image->fileBytes_ = image->png_.size();
    return image;
}

void Image::refuse(const std::string& why) const {
    refused_ = true;
    if (source_)
        source_->refusePicture(file_, why);
    else
        log("image: %s", why.c_str());
}

bool Image::readFile(std::vector<uint8_t>* bytes, std::string* error) const {
    if (!source_) return true;  // held in png_
    if (source_->readPicture(path_, bytes, kMaxPictureFileBytes, error)) return true;
    refuse("cannot open " + file_ + ": " + *error);
    return false;
}

std::vector<uint8_t> Image::decode(const uint8_t* png, size_t size) const {
    // The size was checked when the file was first opened; check again in case it changed.
    std::optional<PngHeader> now = pngHeader(png, size);
    if (!now || now->width != width_ || now->height != height_) {
        refuse(file_ + " changed on disk since it was first read");
        return {};
    }
    int w = 0, h = 0;
    std::string error;
    std::vector<uint8_t> rgba = decodeRgba(png, size, &w, &h, &error);
    if (rgba.empty()) refuse("cannot decode " + file_ + ": " + error);
    return rgba;
}

const std::vector<uint8_t>& Image::pixels() const {
    if (decoded_ || refused_ || empty() || (!source_ && png_.empty())) return pixels_;
    auto noRoom = [&](size_t bytes) -> const std::vector<uint8_t>& {
        waitsForRoom_ = true;
        memoryBudget().sayNoRoom(file_, "decoding it", bytes);
        return pixels_;
    };
    // A file's size is known once it has been read; before that, what the decoder takes. A file
    // held in memory is counted already.
    size_t wanted = source_ ? decodingBytes(header_, fileBytes_) : decoderPeak(header_, fileBytes_);
    Reservation decoding = Reservation::take(MemoryUse::Decoding, wanted);
    if (!decoding) return noRoom(wanted);
    std::vector<uint8_t> file;
    std::string error;
    if (!readFile(&file, &error)) return pixels_;
    if (source_) {
        fileBytes_ = file.size();
        wanted = decodingBytes(header_, fileBytes_);
        if (wanted > memoryBudget().ceiling()) {
            refuse("cannot decode " + file_ + ": decoding it takes " + costText(wanted) +
                   " at once, more than the " + costText(memoryBudget().ceiling()) +
                   " the game may hold decoded");
            return pixels_;
        }
        if (wanted > decoding.bytes() && !decoding.grow(wanted - decoding.bytes()))
            return noRoom(wanted);
    }
    waitsForRoom_ = false;
    decoded_ = true;
    const std::vector<uint8_t>& png = source_ ? file : png_;
    std::vector<uint8_t> rgba = decode(png.data(), png.size());
    file = {};
    decoding.reset();
    keepPixels(std::move(rgba));
    return pixels_;
}

std::shared_ptr<Image> decodePng(const std::string& name, const uint8_t* data, size_t size) {
    std::optional<PngHeader> header = pngHeader(data, size);
    if (!header) {
        log("image: %s is not a PNG picture", name.c_str());
        return nullptr;
    }
    if (std::string problem = pictureProblem(name, *header); !problem.empty()) {
        log("image: %s", problem.c_str());
        return nullptr;
    }
    size_t wanted = decoderPeak(*header, size);
    Reservation decoding = Reservation::take(MemoryUse::Decoding, wanted);
    if (!decoding) {
        memoryBudget().sayNoRoom(name, "decoding it", wanted);
        return nullptr;
    }
    int w = 0, h = 0;
    std::string why;
    std::vector<uint8_t> rgba = decodeRgba(data, size, &w, &h, &why);
    if (rgba.empty()) {
        log("image: cannot decode %s: %s", name.c_str(), why.c_str());
        return nullptr;
    }
    decoding.reset();
    return Image::fromPixels(name, w, h, std::move(rgba));
}

}  // namespace engine
