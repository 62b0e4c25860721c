// Pictures from PNG files: the size is read first, the pixels when the picture is first drawn.
// Decoding counts in the memory budget: the file's bytes and what the decoder holds at once while
// it decodes, then the picture's pixels for as long as it keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/memory_budget.h"
#include "engine/png_file.h"

namespace engine {

// Where a picture read from a file gets its bytes when its pixels are first needed, and who is
// told that the file cannot be used: the game's assets, which say so once per file.
class PictureSource {
  public:
    // The whole file at `path` if it holds at most `most` bytes (a larger one is refused before
    // it is read); false, with why, when it cannot be read.
    virtual bool readPicture(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                             std::string* why) const = 0;
    virtual void refusePicture(const std::string& file, const std::string& why) = 0;

  protected:
    ~PictureSource() = default;
};

class Image : public std::enable_shared_from_this<Image> {
  public:
    // A picture of `file`, read from `path` through `source` when its pixels are first needed.
    Image(std::string file, std::string path, const PngHeader& header, PictureSource* source);
    // A picture of that size with nothing to read: empty when a side is 0.
    Image(std::string file, int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // A picture made in memory from its pixels as saved, which it keeps (premultiplied as they
    // are kept).
    static std::shared_ptr<Image> fromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba);
    // A picture whose PNG file is held in memory (a particle texture embedded in its file),
    // decoded when its pixels are needed, as a picture read from a file is; `kept` counts the
    // file's bytes. The header must have been checked (pictureProblem).
    static std::shared_ptr<Image> fromPng(std::string name, const PngHeader& header,
                                          std::vector<uint8_t> png, Reservation kept);

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // What the picture costs once decoded, as pixels or as a texture.
    size_t bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }
    // RGBA8 pixels, row 0 at the top, each colour premultiplied by its alpha; decoded on first
    // use. Empty when decoding fails, and while there is no room in the memory budget to decode
    // them (asked again, they are tried again).
    const std::vector<uint8_t>& pixels() const;
    // Whether the pixels were last refused for want of room, not because the file is bad.
    bool waitsForRoom() const { return waitsForRoom_; }
    // Lets go of the decoded pixels of a picture read from a file (a texture holds them now); they
    // are decoded again if they are ever asked for. Pictures made in memory keep theirs.
    void releasePixels() const;
    bool holdsPixels() const { return decoded_ && !pixels_.empty(); }

    // What the pixels look like, found once when they are decoded and kept after they are let
    // go: every pixel opaque (the picture hides whatever it is drawn over), every pixel the same
    // (the picture can be drawn as a flat colour). Asking decodes the pixels if that was never
    // done; a picture of one colour then lets them go at once, as nothing needs them to draw it.
    struct Look {
        bool known = false;  // false for a picture that cannot be decoded
        bool opaque = false;
        bool uniform = false;
        // RGBA of a uniform picture as it was saved, not premultiplied.
        uint8_t colour[4] = {0, 0, 0, 0};
    };
    const Look& look() const;
    // Unique to this picture for the life of the process: what backends key their textures by.
    uint64_t id() const { return id_; }
    // How many pictures have been destroyed so far, so a texture cache knows when to look for
    // textures of pictures that are gone.
    static uint64_t destroyedCount();
    // How many pictures exist right now, and how many of them hold decoded pixels.
    static size_t liveCount();
    static size_t decodedCount();

  private:
    void keepPixels(std::vector<uint8_t> rgba) const;
    // The file's bytes, read or held; false, with the failure said, when there are none.
    bool readFile(std::vector<uint8_t>* bytes, std::string* error) const;
    void refuse(const std::string& why) const;
    std::vector<uint8_t> decode(const uint8_t* png, size_t size) const;

    std::string file_;
    std::string path_;
    PictureSource* source_ = nullptr;
    int width_;
    int height_;
    PngHeader header_;
    std::vector<uint8_t> png_;  // the file held in memory, for a picture made from one
    Reservation keptPng_;
    mutable size_t fileBytes_ = 0;  // once read
    mutable bool decoded_ = false;
    mutable bool waitsForRoom_ = false;
    mutable bool refused_ = false;  // said once, never tried again
    mutable std::vector<uint8_t> pixels_;
    mutable Reservation pixelsHeld_;
    mutable Look look_;
    uint64_t id_;
};

using ImagePtr = std::shared_ptr<const Image>;

// Decodes a whole PNG file held in memory; nullptr (and a log line naming `name`) when it cannot.
std::shared_ptr<Image> decodePng(const std::string& name, const uint8_t* data, size_t size);

// Largest picture we accept; anything bigger is refused before memory is set aside for it.
constexpr int kMaxImageSide = 8192;
// What one picture may cost decoded (4096 x 4096 pixels): a file of a few bytes can claim a
// picture of hundreds of megabytes.
constexpr size_t kMaxPictureBytes = size_t{64} << 20;
bool acceptablePictureSize(int width, int height);
// A picture file larger than this is not read at all.
constexpr size_t kMaxPictureFileBytes = size_t{128} << 20;

// What decoding a picture of this header from a PNG file of `fileBytes` takes at once: the file
// and what the decoder holds beside it at its fullest. A 16-bit or interlaced picture takes more
// than its pixels: a 16-bit interlaced RGBA picture of 4096 x 4096 about 320 MB, for 64 MB of
// pixels.
size_t decodingBytes(const PngHeader& header, size_t fileBytes);
// Why a picture of this header cannot be used whatever else the game holds (too large, or too
// costly to decode under the memory budget's ceiling); empty when it can. `file` names it.
std::string pictureProblem(const std::string& file, const PngHeader& header);

}  // namespace engine
