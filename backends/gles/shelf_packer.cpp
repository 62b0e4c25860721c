#include "backends/gles/shelf_packer.h"

#include <algorithm>

namespace gles {
namespace {

// Shelf heights are rounded up to this many texels.
constexpr int kRowStep = 8;

int roundUp(int v) {
    return (v + kRowStep - 1) / kRowStep * kRowStep;
}

// A shelf much taller than the picture would waste most of the row it gives.
bool fitsWell(int shelfHeight, int h) {
    return shelfHeight >= h && shelfHeight <= h + h / 2 + kRowStep;
}

}  // namespace

ShelfPacker::ShelfPacker(int side) : side_(side) {}

ShelfPacker::Shelf ShelfPacker::emptyShelf(int y, int height) const {
    return {y, height, {{0, side_}}, 0};
}

std::optional<Slot> ShelfPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) return std::nullopt;
    auto roomFor = [w](const Shelf& s) {
        return std::any_of(s.free.begin(), s.free.end(),
                           [w](const Span& f) { return f.width >= w; });
    };
    // The shelf in use that fits the picture with least height to spare.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.placed > 0 && fitsWell(s.height, h) && roomFor(s) &&
            (!best || s.height < best->height))
            best = &s;
    if (best) return takeFrom(*best, w, h);
    // Else the smallest empty shelf tall enough, cut down to the picture's row.
    size_t emptyOne = shelves_.size();
    for (size_t i = 0; i < shelves_.size(); ++i)
        if (shelves_[i].placed == 0 && shelves_[i].height >= h &&
            (emptyOne == shelves_.size() || shelves_[i].height < shelves_[emptyOne].height))
            emptyOne = i;
    if (emptyOne < shelves_.size()) {
        cut(emptyOne, std::min(roundUp(h), shelves_[emptyOne].height));
        return takeFrom(shelves_[emptyOne], w, h);
    }
    // Else a new shelf under the others.
    int height = std::min(roundUp(h), side_ - top_);
    if (height >= h) {
        shelves_.push_back(emptyShelf(top_, height));
        top_ += height;
        return takeFrom(shelves_.back(), w, h);
    }
    // Else any shelf with room, however tall.
    for (Shelf& s : shelves_)
        if (s.height >= h && roomFor(s)) return takeFrom(s, w, h);
    return std::nullopt;
}

std::optional<Slot> ShelfPacker::takeFrom(Shelf& shelf, int w, int h) {
    for (size_t i = 0; i < shelf.free.size(); ++i) {
        Span& f = shelf.free[i];
        if (f.width < w) continue;
        Slot slot{f.x, shelf.y, w, h};
        f.x += w;
        f.width -= w;
        if (f.width == 0) shelf.free.erase(shelf.free.begin() + static_cast<long>(i));
        ++shelf.placed;
        ++placed_;
        return slot;
    }
    return std::nullopt;
}

void ShelfPacker::cut(size_t i, int height) {
    Shelf& s = shelves_[i];
    if (s.height > height) {
        Shelf rest = emptyShelf(s.y + height, s.height - height);
        s.height = height;
        shelves_.insert(shelves_.begin() + static_cast<long>(i) + 1, rest);
    }
}

void ShelfPacker::release(const Slot& slot) {
    auto it = std::find_if(shelves_.begin(), shelves_.end(),
                           [&](const Shelf& s) { return s.y == slot.y; });
    if (it == shelves_.end() || it->placed == 0) return;
    std::vector<Span>& free = it->free;
    auto at = std::lower_bound(free.begin(), free.end(), slot.x,
                               [](const Span& f, int x) { return f.x < x; });
    at = free.insert(at, {slot.x, slot.width});
    // Joined with the free spans it touches.
    if (at + 1 != free.end() && at->x + at->width == (at + 1)->x) {
        at->width += (at + 1)->width;
        free.erase(at + 1);
    }
    if (at != free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
        (at - 1)->width += at->width;
        free.erase(at);
    }
    --it->placed;
    --placed_;
    if (it->placed == 0) mergeEmpty(static_cast<size_t>(it - shelves_.begin()));
}

// An emptied shelf joins the empty shelves next to it; the last shelf of the page gives its rows
// back to the untouched part.
void ShelfPacker::mergeEmpty(size_t i) {
    shelves_[i].free = {{0, side_}};
    if (i + 1 < shelves_.size() && shelves_[i + 1].placed == 0) {
        shelves_[i].height += shelves_[i + 1].height;
        shelves_.erase(shelves_.begin() + static_cast<long>(i) + 1);
    }
    if (i > 0 && shelves_[i - 1].placed == 0) {
        shelves_[i - 1].height += shelves_[i].height;
        shelves_.erase(shelves_.begin() + static_cast<long>(i));
        --i;
    }
    if (i + 1 == shelves_.size()) {
        top_ = shelves_[i].y;
        shelves_.pop_back();
    }
}

}  // namespace gles
