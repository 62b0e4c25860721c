// Pictures from PNG files: the size is read first, the pixels when the picture is first drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where a picture read from a file gets its bytes when its pixels are first needed, and who is
// told that the file cannot be used: the game's assets, which say so once per file.
class PictureSource {
  public:
    // The whole file at `path` if it holds at most `most` bytes (more are not all read); false,
    // with why, when it cannot be read.
    virtual bool readPicture(const std::string& path, std::vector<uint8_t>* bytes, size_t most,
                             std::string* why) const = 0;
    virtual void refusePicture(const std::string& file, const std::string& why) = 0;

  protected:
    ~PictureSource() = default;
};

class Image : public std::enable_shared_from_this<Image> {
  public:
    // A picture of `file`, read from `path` through `source` when its pixels are first needed.
    Image(std::string file, std::string path, int width, int height, PictureSource* source);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // A picture made in memory (particle textures embedded in their files) from RGBA pixels as
    // saved; they are premultiplied as they are kept.
    static std::shared_ptr<Image> fromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba);

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // What the picture costs once decoded, as pixels or as a texture.
    size_t bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }
    // RGBA8 pixels, row 0 at the top, each colour premultiplied by its alpha; decoded on first
    // use. Empty when decoding fails.
    const std::vector<uint8_t>& pixels() const;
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

    std::string file_;
    std::string path_;
    PictureSource* source_;
    int width_;
    int height_;
    mutable bool decoded_ = false;
    mutable std::vector<uint8_t> pixels_;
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

}  // namespace engine
