// Pictures from PNG files, decoded once per file and shared by every sprite that shows them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image {
  public:
    Image(std::string file, std::string path, int width, int height);
    // A picture made in memory (particle textures embedded in their files).
    static std::shared_ptr<Image> fromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba);

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // RGBA8 pixels, row 0 at the top; decoded on first use. Empty when decoding fails.
    const std::vector<uint8_t>& pixels() const;
    // Changes whenever the pixels are (re)made, so backends know when to refresh a texture.
    uint64_t id() const { return id_; }

  private:
    std::string file_;
    std::string path_;
    int width_;
    int height_;
    mutable bool decoded_ = false;
    mutable std::vector<uint8_t> pixels_;
    uint64_t id_;
};

using ImagePtr = std::shared_ptr<const Image>;

// Decodes an in-memory PNG; nullptr (and a log line naming `name`) when it cannot.
std::shared_ptr<Image> decodePng(const std::string& name, const uint8_t* data, size_t size);

// Largest picture we accept; anything bigger is refused before memory is set aside for it.
constexpr int kMaxImageSide = 8192;

class ImageCache {
  public:
    void setRoot(std::string dir) { root_ = std::move(dir); }
    const std::string& root() const { return root_; }
    // Where a named asset file lives.
    std::string pathOf(const std::string& file) const;

    // The picture for a file. A missing or unreadable file gives an empty picture and one log
    // line naming it, however often it is asked for.
    ImagePtr get(const std::string& file);
    void clear() { images_.clear(); }
    size_t size() const { return images_.size(); }

  private:
    std::string root_ = ".";
    std::map<std::string, ImagePtr> images_;
};

}  // namespace engine
