/*
 * Keeps parts of pictures already scaled to the size they are drawn at, so that repeated draws can
 * reuse them. beginFrame must run before a frame's calls to find: it sets the frame number and
 * time stamped on entries, and the byte limit for that view size. Copies go when long undrawn,
 * when the view changes size, when newer ones need the room, or when the memory budget asks; the
 * last two spare those used in the current frame.
 */
#include "backends/sdl/prescaled.h"

#include <functional>

namespace sdl {
namespace {

// Unused copies are looked for this often.
constexpr uint64_t kSweepMilliseconds = 250;

size_t costOf(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

}  // namespace

size_t PrescaledPictures::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.picture);
    for (int v : {k.x, k.y, k.partW, k.partH, k.w, k.h})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

PrescaledPictures::PrescaledPictures(SDL_Renderer* renderer, Uint32 format, Clock clock)
    : renderer_(renderer), format_(format), clock_(clock) {
    // The amount asked for is ignored: every entry not used this frame goes, while textures handed
    // out this frame stay valid.
    relief_ = engine::memoryBudget().addRelief(engine::ReliefOrder::ScaledCopies, [this](size_t) {
        dropWhere([this](const Entry& e) { return e.lastFrame < frame_; });
    });
}

PrescaledPictures::~PrescaledPictures() {
    // Removed first, as the relief captures this object.
    engine::memoryBudget().removeRelief(relief_);
    clear();
}

void PrescaledPictures::beginFrame(int width, int height) {
    ++frame_;
    now_ = clock_();
    if (width != width_ || height != height_) {
        clear();
        width_ = width;
        height_ = height;
        mostBytes_ = kMostFrames * costOf(width, height);
    }
    if (now_ - lastSweep_ >= kSweepMilliseconds) {
        // Entries that never got a texture are dropped here too; otherwise each size asked for
        // once would stay in the map.
        dropWhere([this](const Entry& e) { return now_ - e.lastDrawn > kKeepMilliseconds; });
        lastSweep_ = now_;
    }
}

SDL_Texture* PrescaledPictures::find(uint64_t pictureId, SDL_Texture* texture, const SDL_Rect& part,
                                     int w, int h, SDL_BlendMode blend) {
    auto [it, isNew] = entries_.try_emplace(Key{pictureId, part.x, part.y, part.w, part.h, w, h});
    Entry& e = it->second;
    // A copy is made only when the same key returns in a later frame: first asked for in frame 7,
    // it is made in frame 8 at the earliest. A picture whose size changes every frame has a new
    // key each time and so costs no texture.
    bool seenBefore = !isNew && e.lastFrame < frame_;
    // Stamped before room is sought, so a relief running meanwhile would not erase the entry `e`
    // refers to.
    e.lastFrame = frame_;
    e.lastDrawn = now_;
    if (!e.texture && seenBefore && makeRoom(costOf(w, h))) {
        // Only where there is room: a copy is never worth letting a picture go.
        e.cost = engine::Reservation::take(engine::MemoryUse::ScaledCopies, costOf(w, h), false);
        if (e.cost) e.texture = make(texture, part, w, h);
        if (e.texture)
            bytes_ += costOf(w, h);
        else
            e.cost.reset();
    }
    if (!e.texture) return nullptr;
    // Blend mode is not part of the key, so one copy serves them all and is switched when the mode
    // differs.
    if (e.blend != blend) {
        SDL_SetTextureBlendMode(e.texture, blend);
        e.blend = blend;
    }
    return e.texture;
}

bool PrescaledPictures::makeRoom(size_t cost) {
    // Without this test, a copy too large for the limit would push out the others and still not
    // fit.
    if (cost > mostBytes_) return false;
    while (bytes_ + cost > mostBytes_) {
        Entry* oldest = nullptr;
        for (auto& entry : entries_) {
            Entry& e = entry.second;
            if (e.texture && e.lastFrame < frame_ && (!oldest || e.lastDrawn < oldest->lastDrawn))
                oldest = &e;
        }
        if (!oldest) return false;
        // Only the texture goes; the entry stays, so the next frame that asks for it can remake
        // the copy at once.
        letGo(*oldest);
    }
    return true;
}

// Copies the part onto a texture of its own with no blending, so the texture holds exactly the
// texels SDL's scaled copy would pick.
SDL_Texture* PrescaledPictures::make(SDL_Texture* texture, const SDL_Rect& part, int w, int h) {
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Blending and tints are neutralised for the copy, or they would be baked into its texels. The
    // texture's own settings and the render target are put back afterwards, whether or not the
    // copy worked.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool made = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
                SDL_RenderCopy(renderer_, texture, &part, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (made) return scaled;
    SDL_DestroyTexture(scaled);
    return nullptr;
}

void PrescaledPictures::letGo(Entry& e) {
    if (!e.texture) return;
    int w = 0, h = 0;
    // The size is read back from the texture, so exactly what find added to bytes_ is taken off.
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    bytes_ -= costOf(w, h);
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.cost.reset();
}

template <class Unused>
void PrescaledPictures::dropWhere(Unused unused) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (unused(it->second)) {
            letGo(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PrescaledPictures::clear() {
    for (auto& entry : entries_)
        letGo(entry.second);
    entries_.clear();
}

}  // namespace sdl
