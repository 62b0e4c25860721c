#include "backends/gles/atlas.h"

#include <algorithm>
#include <functional>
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

// The placement of a picture at `slot` (border included) on `page`.
void putOn(AtlasPage& page, const Slot& slot, Placement* placement) {
    const float side = static_cast<float>(page.packer.side());
    placement->texture = page.texture;
    placement->page = &page;
    placement->slot = slot;
    placement->u0 = static_cast<float>(slot.x + kBorder) / side;
    placement->v0 = static_cast<float>(slot.y + kBorder) / side;
    placement->du = static_cast<float>(slot.width - 2 * kBorder) / side;
    placement->dv = static_cast<float>(slot.height - 2 * kBorder) / side;
}

// Where pictures would go on a page: the places, in the order given, or nothing when one of them
// does not fit.
std::optional<std::vector<Slot>> tryPlacing(ShelfPacker& packer,
                                            const std::vector<Placement*>& pictures) {
    std::vector<Slot> slots;
    for (const Placement* p : pictures) {
        std::optional<Slot> slot = packer.place(p->slot.width, p->slot.height);
        if (!slot) return std::nullopt;
        slots.push_back(*slot);
    }
    return slots;
}

// A framebuffer that reads one page at a time while pictures are moved off it: made for one
// gather and gone after it (a page left attached would keep what a GPU sets aside to draw into
// it), the framebuffer bound before bound again.
class PageReader {
  public:
    PageReader() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &shown_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    ~PageReader() {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(shown_));
        glDeleteFramebuffers(1, &framebuffer_);
    }
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    // Copies the texels of `from` on `source` to `to` on `destination`.
    bool copy(const AtlasPage& source, const Slot& from, const AtlasPage& destination,
              const Slot& to) {
        if (reading_ != source.texture) {
            reading_ = source.texture;
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, reading_,
                                   0);
            complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        if (!complete_) return false;
        glBindTexture(GL_TEXTURE_2D, destination.texture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, to.x, to.y, from.x, from.y, from.width, from.height);
        return glGetError() == GL_NO_ERROR;
    }

  private:
    GLint shown_ = 0;
    GLuint framebuffer_ = 0;
    GLuint reading_ = 0;
    bool complete_ = false;
};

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
// page), else on the newest page with room, else on a new page.
bool Atlas::placeOnPage(const std::vector<uint8_t>& rgba, int w, int h,
                        const AtlasPage* drawingFrom, Placement* out) {
    const int bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    if (bw > pageSide_ || bh > pageSide_) return false;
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
    *out = {};
    putOn(*page, *slot, out);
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

bool Atlas::gather(const std::vector<Placement*>& placements) {
    std::vector<Placement*> onPages;
    std::vector<AtlasPage*> pagesInUse;
    for (Placement* p : placements) {
        if (!p->page || std::find(onPages.begin(), onPages.end(), p) != onPages.end()) continue;
        onPages.push_back(p);
        if (std::find(pagesInUse.begin(), pagesInUse.end(), p->page) == pagesInUse.end())
            pagesInUse.push_back(p->page);
    }
    if (pagesInUse.size() < 2) return true;
    // Tallest first, as shelves fill best.
    std::stable_sort(onPages.begin(), onPages.end(), [](const Placement* a, const Placement* b) {
        return a->slot.height > b->slot.height;
    });
    // The page that takes the rest and leaves the fewest texels to copy (one the frame drew from,
    // or one with room left by pictures moved off it before), else a new one.
    struct Plan {
        AtlasPage* page = nullptr;  // none: a new page
        std::vector<Placement*> moving;
        std::vector<Slot> to;
        ShelfPacker packer{0};
        long texels = 0;
    };
    std::optional<Plan> best;
    for (auto& owned : pages_) {
        AtlasPage* page = owned.get();
        Plan plan{page, {}, {}, page->packer, 0};
        for (Placement* p : onPages)
            if (p->page != page) {
                plan.moving.push_back(p);
                plan.texels += static_cast<long>(p->slot.width) * p->slot.height;
            }
        if (best && best->texels <= plan.texels) continue;
        if (std::optional<std::vector<Slot>> to = tryPlacing(plan.packer, plan.moving)) {
            plan.to = std::move(*to);
            best = std::move(plan);
        }
    }
    if (!best) {
        Plan plan{nullptr, onPages, {}, ShelfPacker(pageSide_), 0};
        // A new page begins with its white patch, as newPage makes it.
        if (!plan.packer.place(kWhiteSide, kWhiteSide)) return false;
        std::optional<std::vector<Slot>> to = tryPlacing(plan.packer, plan.moving);
        if (!to) return false;
        plan.to = std::move(*to);
        if (!(plan.page = newPage(pageSide_))) return false;
        best = std::move(plan);
    }
    AtlasPage& destination = *best->page;
    destination.packer = std::move(best->packer);
    // Page by page, and every copy made before any old place is given back, so no page goes while
    // it is read.
    std::vector<size_t> order(best->moving.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::less<const AtlasPage*>()(best->moving[a]->page, best->moving[b]->page);
    });
    std::vector<Placement> left(best->moving.size());
    bool copied = true;
    {
        PageReader reader;
        for (size_t i : order) {
            Placement& p = *best->moving[i];
            if (!reader.copy(*p.page, p.slot, destination, best->to[i])) {
                destination.packer.release(best->to[i]);
                copied = false;
                continue;
            }
            left[i] = p;
            putOn(destination, best->to[i], &p);
        }
    }
    for (Placement& old : left)
        if (old.page) release(old);
    if (destination.packer.placed() <= 1) dropPage(&destination);
    return copied;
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
