// Where the renderer's pictures live on the GPU: pages of a texture atlas, filled as screens
// first draw them, each picture with a border of copies of its own edge texels, and a texture of
// its own only for a picture too large for a page. The pictures a frame drew from several pages
// are gathered onto one, moved on the GPU, so a screen draws from one page, background and all.
// A page left with nothing on it goes. Pages and textures of their own count in the memory budget
// for as long as they are kept.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gles/shelf_packer.h"
#include "engine/geometry.h"
#include "engine/memory_budget.h"

namespace gles {

// The white patch of every page, which lets flat colour join the page's draw call.
constexpr int kWhiteSide = 4;

// One texture of the atlas. Each picture on it has a border of copies of its own edge texels, so
// filtering at its edge reads what a texture of its own would give (its edge clamped) and never
// a neighbour.
struct AtlasPage {
    explicit AtlasPage(int side) : packer(side) {}
    GLuint texture = 0;
    ShelfPacker packer;
    Slot white;
    engine::Reservation cost;
};

// Where a picture's texels are: a page of the atlas or a texture of its own, and where its 0..1
// falls on that texture.
struct Placement {
    GLuint texture = 0;
    AtlasPage* page = nullptr;  // none: the texture is the picture's own
    Slot slot;                  // on the page, border included
    float u0 = 0.0f, v0 = 0.0f, du = 1.0f, dv = 1.0f;
    // The part of the picture that can show (clear_texels.h), in picture units.
    engine::Vec2 showsFrom{0.0f, 0.0f}, showsTo{1.0f, 1.0f};
    bool trimmed = false;
    // No texture, for want of room in the memory budget: worth asking again later.
    bool noRoom = false;
};

class Atlas {
  public:
    // Pages of at most `maxTextureSide` texels a side, the largest texture the GPU makes.
    void setMaxTextureSide(int side);
    int maxTextureSide() const { return maxTextureSide_; }

    // A place for a picture's RGBA texels: on a page (`drawingFrom` first, the page the frame is
    // drawing from, so a screen's pictures gather on one page), or on a texture of its own; a
    // placement with no texture when the GPU makes none (said once in the log, naming `file`) or
    // when the memory budget has no room for one (noRoom).
    Placement place(const std::string& file, const std::vector<uint8_t>& rgba, int w, int h,
                    const AtlasPage* drawingFrom);
    // A picture's place goes back to its page; a page left with nothing but its white patch goes.
    void release(Placement& placement);
    // Moves the pictures placed on pages onto one page where they all fit: the page that holds
    // most of them already, else a new page. Their texels are copied on the GPU and the
    // placements changed in place. False when they do not fit one page (nothing is moved) or the
    // GPU refuses to copy (what it refuses stays where it was).
    bool gather(const std::vector<Placement*>& placements);

    // Forgets the pages, once their pictures have been released.
    void clear();
    // The context died with every texture in it: their names are never deleted from now on.
    void abandonContext();

    size_t pageCount() const { return pages_.size(); }
    int pageSide() const { return pageSide_; }

  private:
    bool placeOnPage(const std::vector<uint8_t>& rgba, int w, int h, const AtlasPage* drawingFrom,
                     Placement* out);
    AtlasPage* newPage(int side);
    void dropPage(AtlasPage* page);

    int maxTextureSide_ = 0;
    int pageSide_ = 0;
    bool contextLost_ = false;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    // What each texture of a picture's own costs.
    std::unordered_map<GLuint, engine::Reservation> ownCosts_;
};

}  // namespace gles
