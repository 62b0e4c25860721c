// Writes small PNG files into a fresh temporary folder for tests that need pictures on disk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
    // The same with its last pixel (bottom right) in `last`: a picture of more than one colour,
    // which the engine draws as a picture rather than as a flat colour.
    void writeTwoColours(const std::string& name, int w, int h, unsigned rgba, unsigned last) const;
    // Any bytes at all, saved as `name`.
    void writeBytes(const std::string& name, const std::string& bytes) const;
    // A folder called `name`, where a file may be expected.
    void makeFolder(const std::string& name) const;
    // A named pipe called `name` that nobody writes to; false where the platform has none (node's
    // file system under WebAssembly makes an empty file of it).
    bool makePipe(const std::string& name) const;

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

// A parameterised case named after the file it is about: "zero.png" is the case "zero".
inline std::string caseNameOf(const std::string& file) {
    return file.substr(0, file.find('.'));
}

// Runs `work`, which may open the named pipe `pipe`: true when it ends by itself within a few
// seconds. When it does not (it waits in open() for a writer), the pipe is opened for writing
// until the work ends, so the test goes on, and the answer is false. Where `pipe` is no named
// pipe there is nothing to wait for, and the work simply runs.
bool finishesWithoutAWriter(const std::string& pipe, const std::function<void()>& work);
// The same for work that may open `pipe` for writing: when it waits in open() for a reader, the
// pipe is held open for reading until the work ends, and the answer is false.
bool finishesWithoutAReader(const std::string& pipe, const std::function<void()>& work);

// The first bytes of a PNG whose header claims w x h pixels.
std::string pngHeaderClaiming(unsigned w, unsigned h);
// How a PNG file lays out its pixels.
struct PngLayout {
    unsigned width = 1, height = 1;
    int colorType = 0;  // grey; 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int bitDepth = 1;
    bool interlaced = false;
};
// One chunk of a PNG file: length, type, data and CRC.
std::string pngChunk(const char* type, const std::string& data);
// A whole PNG of the layout whose image data inflates to `imageData`; without it, to the rows
// of a black picture. `zlibLevel` 1 packs a large picture fast; 9, the default, small.
std::string pngFile(const PngLayout& layout,
                    const std::optional<std::string>& imageData = std::nullopt, int zlibLevel = 9);
// A whole PNG of w x h black pixels at one bit a pixel: a small file for even a huge picture.
std::string blankPng(unsigned w, unsigned h);

}  // namespace testing_support
