// Where pictures go on one page of a texture atlas: rows ("shelves") filled left to right, each
// as tall as the first picture that opened it (rounded up a little, so pictures of nearly the
// same height share it). Places are given back when their pictures go, and given out again, so
// a page can be filled and emptied for as long as the game runs without running out.
#pragma once

#include <optional>
#include <vector>

namespace gles {

struct Slot {
    int x = 0, y = 0, width = 0, height = 0;
};

class ShelfPacker {
  public:
    // An empty page of side x side texels.
    explicit ShelfPacker(int side);

    // A free place of w x h on the page, now taken; nothing when none is left.
    std::optional<Slot> place(int w, int h);
    // Gives back a place `place` gave.
    void release(const Slot& slot);

    int side() const { return side_; }
    // Places taken and not given back.
    int placed() const { return placed_; }

  private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // in x order, never touching
        int placed = 0;
    };

    std::optional<Slot> takeFrom(Shelf& shelf, int w, int h);
    // Splits an empty shelf so that its top part is `height` tall.
    void cut(size_t shelf, int height);
    void mergeEmpty(size_t shelf);
    Shelf emptyShelf(int y, int height) const;

    int side_;
    std::vector<Shelf> shelves_;  // top to bottom, one after the other from y = 0
    int top_ = 0;                 // the page is untouched from here down
    int placed_ = 0;
};

}  // namespace gles
