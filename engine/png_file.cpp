#include "engine/png_file.h"

#include <zlib.h>

#include <array>
#include <climits>
#include <cstring>

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Beyond this many pixels a side the decoder refuses a picture by itself.
constexpr uint32_t kLongestSide = 1u << 24;

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct Chunk {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    char type[5] = {};
    bool is(const char* t) const { return std::strcmp(type, t) == 0; }
};

// The chunks of a PNG file in order, each one checked to lie within the file.
class ChunkReader {
  public:
    ChunkReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool hasSignature() const {
        return size_ >= sizeof kSignature && std::memcmp(data_, kSignature, 8) == 0;
    }
    // The next chunk; false at the end of the file or at a chunk that runs past it.
    bool next(Chunk& c) {
        if (size_ - at_ < 12) return false;
        c.length = bigEndian(data_ + at_);
        if (c.length > size_ - at_ - 12) return false;
        std::memcpy(c.type, data_ + at_ + 4, 4);
        c.data = data_ + at_ + 8;
        at_ += 12 + size_t{c.length};
        return true;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = sizeof kSignature;
};

struct Header {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    // Phone tools' files: a CgBI chunk first, and image data without the zlib wrapping.
    bool bareDeflate = false;
};

// The header chunk, after the CgBI chunk where there is one.
std::optional<Header> readHeader(ChunkReader& chunks) {
    if (!chunks.hasSignature()) return std::nullopt;
    Header h;
    Chunk c;
    if (!chunks.next(c)) return std::nullopt;
    if (c.is("CgBI")) {
        h.bareDeflate = true;
        if (!chunks.next(c)) return std::nullopt;
    }
    if (!c.is("IHDR") || c.length != 13) return std::nullopt;
    h.width = bigEndian(c.data);
    h.height = bigEndian(c.data + 4);
    h.bitDepth = c.data[8];
    h.colorType = c.data[9];
    h.interlace = c.data[12];
    return h;
}

// Bits a pixel takes in the image data; 0 for a colour type and bit depth PNG does not have.
int bitsPerPixel(const Header& h) {
    struct Kind {
        int colorType, channels;
        const char* depths;
    };
    // clang-format off
    static const Kind kKinds[] = {
        {0, 1, "\x01\x02\x04\x08\x10"},  // grey
        {2, 3, "\x08\x10"},              // RGB
        {3, 1, "\x01\x02\x04\x08"},      // palette
        {4, 2, "\x08\x10"},              // grey and alpha
        {6, 4, "\x08\x10"},              // RGBA
    };
    // clang-format on
    for (const Kind& k : kKinds)
        if (h.bitDepth && k.colorType == h.colorType && std::strchr(k.depths, h.bitDepth))
            return k.channels * h.bitDepth;
    return 0;
}

// The bytes of the picture's filtered rows: what its image data must inflate to.
uint64_t rowBytes(const Header& h, int bits) {
    auto rows = [bits](uint64_t w, uint64_t n) {
        return w && n ? n * (1 + (w * bits + 7) / 8) : 0;
    };
    if (h.interlace == 0) return rows(h.width, h.height);
    // The seven passes of an interlaced picture: where each starts and how far it steps.
    // clang-format off
    static const int kPasses[7][4] = {
        {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
    };
    // clang-format on
    uint64_t total = 0;
    for (const auto& p : kPasses) {
        uint64_t w = h.width > uint32_t(p[0]) ? (h.width - p[0] + p[2] - 1) / p[2] : 0;
        uint64_t n = h.height > uint32_t(p[1]) ? (h.height - p[1] + p[3] - 1) / p[3] : 0;
        total += rows(w, n);
    }
    return total;
}

// Inflates the image data of the chunks that follow the header, keeping none of it: why it is
// no good, or nothing.
std::string imageDataProblem(ChunkReader& chunks, const Header& h, uint64_t expected) {
    z_stream z{};
    if ((h.bareDeflate ? inflateInit2(&z, -MAX_WBITS) : inflateInit(&z)) != Z_OK)
        return "the image data cannot be checked";
    std::array<uint8_t, 16384> scratch;
    int status = Z_OK;
    bool ended = false;
    Chunk c;
    while (!ended && chunks.next(c)) {
        if (c.is("IEND")) ended = true;
        if (!c.is("IDAT") || status != Z_OK) continue;
        z.next_in = const_cast<Bytef*>(c.data);
        z.avail_in = c.length;
        while (status == Z_OK && z.avail_in > 0 && z.total_out <= expected) {
            z.next_out = scratch.data();
            z.avail_out = static_cast<uInt>(scratch.size());
            status = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR: nothing more until the next chunk's data.
            if (status == Z_BUF_ERROR && z.avail_in == 0) status = Z_OK;
        }
        if (z.total_out > expected) break;
    }
    uint64_t out = z.total_out;
    inflateEnd(&z);
    if (out > expected) return "its image data inflates to more than its picture holds";
    if (status != Z_OK && status != Z_STREAM_END) return "its image data is damaged";
    if (!ended) return "the file is cut short";
    return {};
}

}  // namespace

std::optional<PngSize> pngSize(const uint8_t* data, size_t size) {
    ChunkReader chunks(data, size);
    std::optional<Header> h = readHeader(chunks);
    if (!h || h->width > INT_MAX || h->height > INT_MAX) return std::nullopt;
    return PngSize{static_cast<int>(h->width), static_cast<int>(h->height)};
}

std::string pngProblem(const uint8_t* data, size_t size) {
    ChunkReader chunks(data, size);
    std::optional<Header> h = readHeader(chunks);
    if (!h) return "it is not a PNG file";
    int bits = bitsPerPixel(*h);
    if (!bits || h->interlace > 1 || h->width == 0 || h->height == 0 || h->width > kLongestSide ||
        h->height > kLongestSide)
        return "its header is damaged";
    return imageDataProblem(chunks, *h, rowBytes(*h, bits));
}

}  // namespace engine
