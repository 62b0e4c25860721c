// Pictures kept already scaled to the whole-pixel size they are drawn at, for the software
// renderer: its scaled copy samples and blends every pixel in one slow generic loop, while a copy
// of the same size takes its fast path. The scaled picture is made by SDL's own scaler, which
// picks the same texels its scaled copy would, so a copy of it shows the same picture.
//
// A picture gets its scaled copy the second frame it is drawn at that size (a size seen once, in
// the middle of a zoom, is not worth one). A copy not drawn for a second is let go, however many
// or few frames that second held, and so are all of them when the frame changes size. Together
// the copies hold at most a few frames' worth of pixels: past that the copies drawn longest ago
// make room, and a picture that still finds none is drawn scaled as it is. The copies count in
// the memory budget: one is made only where there is room for it, and the copies not drawn this
// frame are the first to go when something else needs the room.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/memory_budget.h"

namespace sdl {

class PrescaledPictures {
  public:
    // Milliseconds since some fixed moment.
    using Clock = uint64_t (*)();

    // Scaled copies made on `renderer` (not owned) in its texture format `format`, aged by
    // `clock`.
    PrescaledPictures(SDL_Renderer* renderer, Uint32 format, Clock clock = SDL_GetTicks64);
    ~PrescaledPictures();
    PrescaledPictures(const PrescaledPictures&) = delete;
    PrescaledPictures& operator=(const PrescaledPictures&) = delete;

    // A new frame of `width` x `height` pixels.
    void beginFrame(int width, int height);
    // The part `part` of `texture` (the picture `pictureId`) scaled to w x h, or nullptr where
    // there is none (yet); its blend mode is `blend`.
    SDL_Texture* find(uint64_t pictureId, SDL_Texture* texture, const SDL_Rect& part, int w, int h,
                      SDL_BlendMode blend);
    void clear();

    size_t count() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    // What the copies may hold together at the frame's size.
    size_t mostBytes() const { return mostBytes_; }

    // How long a scaled copy is kept without being drawn.
    static constexpr uint64_t kKeepMilliseconds = 1000;
    // What the copies may hold together, in frames' worth of pixels: the scaled pictures of the
    // busiest screen, a background that is not wholly opaque among them.
    static constexpr size_t kMostFrames = 2;

  private:
    struct Key {
        uint64_t picture;
        int x, y, partW, partH, w, h;
        bool operator==(const Key& o) const {
            return picture == o.picture && x == o.x && y == o.y && partW == o.partW &&
                   partH == o.partH && w == o.w && h == o.h;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        uint64_t lastFrame = 0;
        uint64_t lastDrawn = 0;  // by the clock
        engine::Reservation cost;
    };

    SDL_Texture* make(SDL_Texture* texture, const SDL_Rect& part, int w, int h);
    // Lets go of the copies drawn longest ago, none of this frame's, until `cost` more fits.
    bool makeRoom(size_t cost);
    void letGo(Entry& e);
    // Lets go of the copies for which `unused(entry)` holds.
    template <class Unused>
    void dropWhere(Unused unused);

    SDL_Renderer* renderer_;
    Uint32 format_;
    Clock clock_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t bytes_ = 0;
    size_t mostBytes_ = 0;
    uint64_t frame_ = 0;
    uint64_t now_ = 0;
    uint64_t lastSweep_ = 0;
    int width_ = 0, height_ = 0;
    int relief_ = 0;
};

}  // namespace sdl
