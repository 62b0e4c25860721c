#include "engine/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The colour types, the channels a pixel of each has in the image data (a palette's index is
// one) and the bit depths it may have.
struct Kind {
    int colorType, channels;
    const char* depths;
};
// clang-format off
constexpr Kind kKinds[] = {
    {0, 1, "\x01\x02\x04\x08\x10"},  // grey
    {2, 3, "\x08\x10"},              // RGB
    {3, 1, "\x01\x02\x04\x08"},      // palette
    {4, 2, "\x08\x10"},              // grey and alpha
    {6, 4, "\x08\x10"},              // RGBA
};
// clang-format on

// Bits a pixel takes in the image data; 0 for a colour type and bit depth PNG does not have.
int bitsPerPixel(const Header& h) {
    for (const Kind& k : kKinds)
        if (h.bitDepth && k.colorType == h.colorType && std::strchr(k.depths, h.bitDepth))
            return k.channels * h.bitDepth;
    return 0;
}

// The seven passes of an interlaced picture: where each starts and how far it steps.
// clang-format off
constexpr int kPasses[7][4] = {
    {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
};
// clang-format on

// The pictures the image data holds, one after the other: the whole picture, or its passes.
struct Pass {
    uint64_t width, height;
};
std::vector<Pass> passesOf(uint64_t width, uint64_t height, bool interlaced) {
    if (!interlaced) return {{width, height}};
    std::vector<Pass> passes;
    for (const auto& p : kPasses) {
        uint64_t w = width > uint64_t(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
        uint64_t n = height > uint64_t(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
        passes.push_back({w, n});
    }
    return passes;
}

// The bytes of the picture's filtered rows: what its image data must inflate to.
uint64_t rowBytes(const Header& h, int bits) {
    uint64_t total = 0;
    for (const Pass& p : passesOf(h.width, h.height, h.interlace != 0))
        if (p.width && p.height) total += p.height * (1 + (p.width * bits + 7) / 8);
    return total;
}

// The rows of the image data as it inflates, unfiltered one by one, so the palette indices of a
// picture can be read without holding more than two rows of it.
class RowReader {
  public:
    RowReader(const Header& h, int bits)
        : bits_(bits), passes_(passesOf(h.width, h.height, h.interlace != 0)) {
        step_ = std::max(1, bits / 8);
        nextPass();
    }

    // Feeds inflated bytes; `row` hears each unfiltered row and how many pixels it holds.
    template <class RowSeen>
    void feed(const uint8_t* data, size_t size, RowSeen row) {
        for (size_t i = 0; i < size && pass_ < passes_.size(); ++i) {
            if (at_ == 0) {
                filter_ = data[i];
                at_ = 1;
                continue;
            }
            current_[at_ - 1] = data[i];
            if (++at_ <= current_.size()) continue;
            unfilter();
            row(current_.data(), passes_[pass_].width);
            current_.swap(previous_);
            at_ = 0;
            if (++rowInPass_ == passes_[pass_].height) {
                ++pass_;
                nextPass();
            }
        }
    }

  private:
    void nextPass() {
        while (pass_ < passes_.size() && (!passes_[pass_].width || !passes_[pass_].height))
            ++pass_;
        if (pass_ == passes_.size()) return;
        size_t length = static_cast<size_t>((passes_[pass_].width * bits_ + 7) / 8);
        current_.assign(length, 0);
        previous_.assign(length, 0);
        rowInPass_ = 0;
    }

    void unfilter() {
        for (size_t i = 0; i < current_.size(); ++i) {
            int a = i >= step_ ? current_[i - step_] : 0, b = previous_[i];
            int c = i >= step_ ? previous_[i - step_] : 0;
            int add = 0;
            switch (filter_) {
                case 1:
                    add = a;
                    break;
                case 2:
                    add = b;
                    break;
                case 3:
                    add = (a + b) / 2;
                    break;
                case 4: {
                    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                        pc = std::abs(p - c);
                    add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default:
                    break;  // none, or one the decoder refuses by itself
            }
            current_[i] = static_cast<uint8_t>(current_[i] + add);
        }
    }

    int bits_;
    size_t step_ = 1;  // bytes of a whole pixel, at least one
    std::vector<Pass> passes_;
    size_t pass_ = 0;
    uint64_t rowInPass_ = 0;
    size_t at_ = 0;  // bytes of the row read so far, its filter byte first
    int filter_ = 0;
    std::vector<uint8_t> current_, previous_;
};

// The highest palette index in one row of `pixels` pixels of `depth` bits.
int highestIndex(const uint8_t* row, uint64_t pixels, int depth) {
    int highest = 0;
    for (uint64_t x = 0; x < pixels; ++x) {
        uint64_t bit = x * static_cast<uint64_t>(depth);
        int shift = 8 - depth - static_cast<int>(bit % 8);
        highest = std::max(highest, (row[bit / 8] >> shift) & ((1 << depth) - 1));
    }
    return highest;
}

// Inflates the image data of the chunks that follow the header, keeping none of it: why it is
// no good, or nothing.
std::string imageDataProblem(ChunkReader& chunks, const Header& h, int bits) {
    const uint64_t expected = rowBytes(h, bits);
    z_stream z{};
    if ((h.bareDeflate ? inflateInit2(&z, -MAX_WBITS) : inflateInit(&z)) != Z_OK)
        return "the image data cannot be checked";
    std::array<uint8_t, 16384> scratch;
    std::optional<RowReader> rows;
    int paletteEntries = -1, highest = 0;
    int status = Z_OK;
    bool ended = false;
    Chunk c;
    while (!ended && chunks.next(c)) {
        if (c.is("IEND")) ended = true;
        if (c.is("PLTE") && h.colorType == 3) {
            paletteEntries = static_cast<int>(c.length / 3);
            rows.emplace(h, bits);
        }
        if (!c.is("IDAT") || status != Z_OK) continue;
        z.next_in = const_cast<Bytef*>(c.data);
        z.avail_in = c.length;
        while (status == Z_OK && z.avail_in > 0 && z.total_out <= expected) {
            z.next_out = scratch.data();
            z.avail_out = static_cast<uInt>(scratch.size());
            status = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR: nothing more until the next chunk's data.
            if (status == Z_BUF_ERROR && z.avail_in == 0) status = Z_OK;
            if (rows && z.total_out <= expected)
                rows->feed(scratch.data(), scratch.size() - z.avail_out,
                           [&](const uint8_t* row, uint64_t pixels) {
                               highest = std::max(highest, highestIndex(row, pixels, bits));
                           });
        }
        if (z.total_out > expected) break;
    }
    uint64_t out = z.total_out;
    inflateEnd(&z);
    if (out > expected) return "its image data inflates to more than its picture holds";
    if (status != Z_OK && status != Z_STREAM_END) return "its image data is damaged";
    if (!ended) return "the file is cut short";
    // Without a palette at all the decoder refuses the file by itself.
    if (paletteEntries >= 0 && highest >= paletteEntries)
        return "its pixels use colour " + std::to_string(highest) + " of a palette of " +
               std::to_string(paletteEntries);
    return {};
}

}  // namespace

int pngChannels(int colorType) {
    for (const Kind& k : kKinds)
        if (k.colorType == colorType) return k.channels;
    return 1;
}

std::optional<PngHeader> pngHeader(const uint8_t* data, size_t size) {
    ChunkReader chunks(data, size);
    std::optional<Header> h = readHeader(chunks);
    if (!h || h->width > INT_MAX || h->height > INT_MAX) return std::nullopt;
    return PngHeader{static_cast<int>(h->width), static_cast<int>(h->height), h->bitDepth,
                     h->colorType, h->interlace != 0};
}

uint64_t pngImageDataBytes(const PngHeader& header) {
    Header h;
    h.width = static_cast<uint32_t>(header.width);
    h.height = static_cast<uint32_t>(header.height);
    h.bitDepth = header.bitDepth;
    h.colorType = header.colorType;
    h.interlace = header.interlaced ? 1 : 0;
    int bits = bitsPerPixel(h);
    return bits ? rowBytes(h, bits) : 0;
}

uint64_t pngLargestPassPixels(const PngHeader& header) {
    uint64_t largest = 0;
    for (const Pass& p : passesOf(static_cast<uint64_t>(header.width),
                                  static_cast<uint64_t>(header.height), header.interlaced))
        largest = std::max(largest, p.width * p.height);
    return largest;
}

std::string pngProblem(const uint8_t* data, size_t size) {
    ChunkReader chunks(data, size);
    std::optional<Header> h = readHeader(chunks);
    if (!h) return "it is not a PNG file";
    int bits = bitsPerPixel(*h);
    if (!bits || h->interlace > 1 || h->width == 0 || h->height == 0 || h->width > kLongestSide ||
        h->height > kLongestSide)
        return "its header is damaged";
    return imageDataProblem(chunks, *h, bits);
}

}  // namespace engine
