/*
 * Makes PNG files for tests, reads them back, and runs work on named pipes without letting it hang
 * the test. Pictures in a PngFolder are saved through stb; pngFile assembles its bytes by hand, so
 * it can choose bit depth, colour type and interlacing. For that, blankRows supplies raw rows,
 * zlibOf packs them and pngChunk frames the result.
 */
#include "support/png_fixture.h"

#include <fcntl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

namespace testing_support {

PngFolder::PngFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "makeover-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable buffer ending in zero. If it
    // fails, dir_ stays empty and the destructor removes nothing.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) dir_ = buf.data();
}

PngFolder::~PngFolder() {
    // With an error code, remove_all reports a failed removal without throwing out of the
    // destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

void PngFolder::write(const std::string& name, int w, int h, unsigned rgba) const {
    writeTwoColours(name, w, h, rgba, rgba);
}

void PngFolder::writeTwoColours(const std::string& name, int w, int h, unsigned rgba,
                                unsigned last) const {
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // The last pixel starts four bytes before the end: in a 2 x 1 picture, 8 bytes, that is i
        // = 4. A 1 x 1 picture is all `last`.
        unsigned c = i + 4 == px.size() ? last : rgba;
        // Shifts give the order R, G, B, A on any machine: 0xff8040ff becomes ff 80 40 ff.
        px[i] = static_cast<unsigned char>(c >> 24);
        px[i + 1] = static_cast<unsigned char>(c >> 16);
        px[i + 2] = static_cast<unsigned char>(c >> 8);
        px[i + 3] = static_cast<unsigned char>(c);
    }
    stbi_write_png((dir_ + "/" + name).c_str(), w, h, 4, px.data(), w * 4);
}

void PngFolder::writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
}

void PngFolder::makeFolder(const std::string& name) const {
    std::filesystem::create_directory(dir_ + "/" + name);
}

namespace {

bool isNamedPipe(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

bool PngFolder::makePipe(const std::string& name) const {
    std::string path = dir_ + "/" + name;
    return mkfifo(path.c_str(), 0600) == 0 && isNamedPipe(path);
}

bool finishesWithoutAWriter(const std::string& pipe, const std::function<void()>& work) {
    // Without named pipes there may be no threads either (WebAssembly on node has neither).
    if (!isNamedPipe(pipe)) {
        work();
        return true;
    }
    // The future of std::async waits for the work when destroyed, so the work must be let through
    // before returning false.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    // A writer that opens and closes the pipe lets a waiting reader through to its end.
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        // Without blocking, this open fails while no reader is there, so the loop cannot hang
        // itself; it repeats because the work may open the pipe later or more than once.
        int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    }
    return false;
}

// Opening for reading without blocking succeeds at once, writer or not, so unlike in
// finishesWithoutAWriter one open will do.
bool finishesWithoutAReader(const std::string& pipe, const std::function<void()>& work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    // Kept open to the end, so what the work writes has somewhere to go.
    int fd = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    done.wait();
    if (fd >= 0) close(fd);
    return false;
}

std::string pngHeaderClaiming(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given because the literal holds zero bytes, where a C string would end. 0x0d
    // is the 13 bytes of header data: eight of size and five of layout.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // Highest byte first, as PNG stores numbers: 300 becomes 00 00 01 2c.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string("\0\0\0\0", 4);  // CRC, not checked by a header read
    return s;
}

// x and y must lie inside the picture; nothing checks them, and an unreadable file's picture has
// no pixels at all.
uint32_t PngPicture::at(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

PngPicture readPng(const std::string& file) {
    PngPicture p;
    int channels = 0;
    // The 4 makes stb convert to RGBA whatever the file holds; `channels` receives the file's own
    // count, which is not needed.
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    stbi_image_free(data);
    return p;
}

namespace {

std::string bigEndian32(unsigned long v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
    return out;
}

std::string zlibOf(const std::string& bytes, int level) {
    // compressBound gives the worst case; compress2 then overwrites packedSize with the real
    // length, to which the string is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
              level);
    packed.resize(packedSize);
    return packed;
}

int channelsOf(int colorType) {
    switch (colorType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        // Grey (0) and palette (3) have one sample a pixel.
        default:
            return 1;
    }
}

// The blank filtered rows of the layout: filter byte 0 and the row's bits, all zero. An
// interlaced picture has seven smaller pictures, one per pass; each pass's columns and rows are
// counted pixel by pixel.
std::string blankRows(const PngLayout& p) {
    unsigned bits = static_cast<unsigned>(channelsOf(p.colorType) * p.bitDepth);
    // Each row is rounded up to whole bytes after its filter byte: 9 pixels at 1 bit take 1 + 2
    // bytes. A pass without columns or rows adds nothing, not even filter bytes.
    auto rows = [bits](unsigned w, unsigned h) {
        return w && h ? std::string(static_cast<size_t>(h) * (1 + (w * bits + 7) / 8), '\0') : "";
    };
    if (!p.interlaced) return rows(p.width, p.height);
    // Each pass gives its first column, first row, column step and row step. In a 3 x 3 picture
    // the passes hold 1, 0, 0, 1, 2, 2 and 3 pixels, 9 in all.
    const unsigned passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string all;
    for (const auto& pass : passes) {
        unsigned w = 0, h = 0;
        for (unsigned x = 0; x < p.width; ++x)
            w += x % pass[2] == pass[0];
        for (unsigned y = 0; y < p.height; ++y)
            h += y % pass[3] == pass[1];
        all += rows(w, h);
    }
    return all;
}

}  // namespace

// The CRC covers the type and the data but not the length, so it is taken over `body` before the
// length goes in front.
std::string pngChunk(const char* type, const std::string& data) {
    std::string body = type + data;
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian32(data.size()) + body + bigEndian32(crc);
}

std::string pngFile(const PngLayout& p, const std::optional<std::string>& imageData,
                    int zlibLevel) {
    std::string header = bigEndian32(p.width) + bigEndian32(p.height);
    header += static_cast<char>(p.bitDepth);
    header += static_cast<char>(p.colorType);
    header += std::string("\0\0", 2);
    header += static_cast<char>(p.interlaced ? 1 : 0);
    std::string png = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header);
    // A palette picture needs its palette before the image data; one black entry is enough for
    // blank rows, whose indexes are all 0.
    if (p.colorType == 3) png += pngChunk("PLTE", std::string(3, '\0'));
    // Given image data is packed as it is, without a check against the layout, so a test can make
    // the two disagree.
    png += pngChunk("IDAT", zlibOf(imageData ? *imageData : blankRows(p), zlibLevel));
    return png + pngChunk("IEND", "");
}

// The layout's defaults are grey at 1 bit: 1000 x 1000 pixels are 1000 rows of 126 bytes before
// packing.
std::string blankPng(unsigned w, unsigned h) {
    return pngFile({w, h});
}

}  // namespace testing_support
