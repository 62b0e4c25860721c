#include "backends/gles/atlas.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/log.h"

namespace gles {
namespace {

// An atlas page is this many texels square, or the largest texture the GPU makes if smaller:
// 16 MiB, about what one screen's pictures take. The first page is smaller, so the first frame
// shown does not wait for a texture of 16 MiB to be made: the home screen's pictures fit in it.
constexpr int kPageSide = 2048;
constexpr int kFirstPageSide = 1024;
// The border of edge copies round each picture on a page.
constexpr int kBorder = 1;

// The picture with each edge row and column copied once more outside it.
std::vector<uint8_t> withBorder(const std::vector<uint8_t>& rgba, int w, int h) {
    const size_t row = static_cast<size_t>(w) * 4, borderedRow = row + 2 * kBorder * 4;
    std::vector<uint8_t> out(borderedRow * static_cast<size_t>(h + 2 * kBorder));
    for (int y = 0; y < h + 2 * kBorder; ++y) {
        const uint8_t* from = &rgba[row * static_cast<size_t>(std::clamp(y - kBorder, 0, h - 1))];
        uint8_t* to = &out[borderedRow * static_cast<size_t>(y)];
        for (int b = 0; b < kBorder; ++b) {
            std::copy_n(from, 4, to + b * 4);
            std::copy_n(from + row - 4, 4, to + borderedRow - (b + 1) * 4);
        }
        std::copy_n(from, row, to + kBorder * 4);
    }
    return out;
}

void setTextureParameters() {
    // Pictures of any size: no mipmaps, edges clamped, as OpenGL ES 2 asks of them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// A picture too large for a page, or that no page could take.
Placement ownTexture(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h) {
    Placement placement;
    glGenTextures(1, &placement.texture);
    glBindTexture(GL_TEXTURE_2D, placement.texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        // Said once, as for a picture too large: kept with no texture, it draws nothing.
        engine::log("renderer: cannot make a texture for %s", file.c_str());
        glDeleteTextures(1, &placement.texture);
        placement.texture = 0;
    }
    return placement;
}

size_t texelBytes(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

}  // namespace

void Atlas::setMaxTextureSide(int side) {
    maxTextureSide_ = side;
    pageSide_ = std::min(kPageSide, side);
}

Placement Atlas::place(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h,
                       const AtlasPage* drawingFrom) {
    Placement placement;
    if (placeOnPage(rgba, w, h, drawingFrom, &placement)) return placement;
    engine::Reservation cost =
        engine::Reservation::take(engine::MemoryUse::Textures, texelBytes(w, h));
    if (!cost) {
        placement.noRoom = true;
        return placement;
    }
    placement = ownTexture(file, rgba, w, h);
    if (placement.texture) ownCosts_[placement.texture] = std::move(cost);
    return placement;
}

// On the page the frame is drawing from if there is room (so a screen's pictures gather on one
// page), else on the newest page with room, else on a new page. A picture larger than an eighth
// of a page (a full-screen background) has a texture of its own: it is drawn in a call of its own
// anyway, first, and would leave rows of a page half empty.
bool Atlas::placeOnPage(const std::vector<uint8_t>& rgba, int w, int h,
                        const AtlasPage* drawingFrom, Placement* out) {
    const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    if (bw > pageSide_ || bh > pageSide_ ||
        static_cast<long>(bw) * bh > static_cast<long>(pageSide_) * pageSide_ / 8)
        return false;
    std::vector<AtlasPage*> tries;
    for (auto& page : pages_)
        if (page.get() == drawingFrom) tries.push_back(page.get());
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        if (it->get() != drawingFrom) tries.push_back(it->get());
    std::optional<Slot> slot;
    AtlasPage* page = nullptr;
    for (AtlasPage* p : tries)
        if ((slot = p->packer.place(bw, bh))) {
            page = p;
            break;
        }
    if (!page) {
        bool small =
            pages_.empty() && bw <= kFirstPageSide && bh + kWhiteSide * 2 <= kFirstPageSide;
        if ((page = newPage(small ? std::min(kFirstPageSide, pageSide_) : pageSide_)))
            slot = page->packer.place(bw, bh);
        // A picture nearly as tall as a page does not fit beside the white patch.
        if (page && !slot) dropPage(page);
    }
    if (!page || !slot) return false;
    std::vector<uint8_t> bordered = withBorder(rgba, w, h);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                    bordered.data());
    if (glGetError() != GL_NO_ERROR) {
        page->packer.release(*slot);
        return false;
    }
    const float side = static_cast<float>(page->packer.side());
    *out = {page->texture,
            page,
            *slot,
            static_cast<float>(slot->x + kBorder) / side,
            static_cast<float>(slot->y + kBorder) / side,
            static_cast<float>(w) / side,
            static_cast<float>(h) / side};
    return true;
}

AtlasPage* Atlas::newPage(int side) {
    // Without room for a page, a picture has a texture of its own, which costs less.
    engine::Reservation cost =
        engine::Reservation::take(engine::MemoryUse::AtlasPages, texelBytes(side, side));
    if (!cost) return nullptr;
    auto page = std::make_unique<AtlasPage>(side);
    page->cost = std::move(cost);
    std::optional<Slot> white = page->packer.place(kWhiteSide, kWhiteSide);
    if (!white) return nullptr;
    page->white = *white;
    glGenTextures(1, &page->texture);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<uint8_t> white4(kWhiteSide * kWhiteSide * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, white->x, white->y, kWhiteSide, kWhiteSide, GL_RGBA,
                    GL_UNSIGNED_BYTE, white4.data());
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &page->texture);
        return nullptr;
    }
    pages_.push_back(std::move(page));
    return pages_.back().get();
}

// A picture's place goes back to its page; a page left with nothing but its white patch goes.
void Atlas::release(Placement& placement) {
    if (!placement.page) {
        if (placement.texture && !contextLost_) glDeleteTextures(1, &placement.texture);
        ownCosts_.erase(placement.texture);
        return;
    }
    placement.page->packer.release(placement.slot);
    if (placement.page->packer.placed() <= 1) dropPage(placement.page);
}

void Atlas::dropPage(AtlasPage* page) {
    if (!contextLost_) glDeleteTextures(1, &page->texture);
    pages_.erase(std::find_if(pages_.begin(), pages_.end(),
                              [page](const auto& p) { return p.get() == page; }));
}

void Atlas::clear() {
    pages_.clear();
    ownCosts_.clear();
}

void Atlas::abandonContext() {
    contextLost_ = true;
}

}  // namespace gles
