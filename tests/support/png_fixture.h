// Writes small PNG files into a fresh temporary folder for tests that need pictures on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class PngFolder {
  public:
    PngFolder();
    ~PngFolder();
    const std::string& path() const { return dir_; }
    // A w x h picture of one colour (RGBA) saved as `name`.
    void write(const std::string& name, int w, int h, unsigned rgba = 0xff8040ffu) const;
    // Any bytes at all, saved as `name`.
    void writeBytes(const std::string& name, const std::string& bytes) const;

  private:
    std::string dir_;
};

// A PNG file read back: RGBA rows from the top; 0 x 0 when it cannot be read.
struct PngPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // 0xRRGGBBAA of one pixel.
    uint32_t at(int x, int y) const;
};
PngPicture readPng(const std::string& file);

// The first bytes of a PNG whose header claims w x h pixels.
std::string pngHeaderClaiming(unsigned w, unsigned h);

}  // namespace testing_support
