// What a renderer keeps per picture: one texture, made once from the picture's pixels and let go
// when the picture itself is gone. Once a texture holds them, the picture drops its decoded
// pixels, so a picture costs its memory once, not twice. A texture that is the picture's own
// keeps its cost counted in the memory budget until it is let go.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/image.h"
#include "engine/memory_budget.h"

namespace engine {

template <class Texture>
class TextureCache {
  public:
    // `free` lets go of one texture (the backend's own release call).
    explicit TextureCache(std::function<void(Texture&)> free) : free_(std::move(free)) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture made from this picture, or nullptr when there is none yet.
    Texture* find(const Image& image) {
        auto found = entries_.find(image.id());
        return found == entries_.end() ? nullptr : &found->second.texture;
    }

    // Keeps the texture made from `image`, and what it costs; the picture lets go of its decoded
    // pixels.
    Texture& keep(const Image& image, Texture texture, Reservation cost = {}) {
        Entry& e = entries_[image.id()];
        if (e.made) free_(e.texture);
        e = Entry{std::move(texture), image.weak_from_this(), true, std::move(cost)};
        image.releasePixels();
        return e.texture;
    }

    // Lets go of the textures whose pictures are gone; costs nothing while no picture has gone.
    void releaseGone() {
        uint64_t destroyed = Image::destroyedCount();
        if (destroyed == seenDestroyed_) return;
        seenDestroyed_ = destroyed;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.picture.expired()) {
                free_(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void clear() {
        for (auto& entry : entries_)
            free_(entry.second.texture);
        entries_.clear();
    }

    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Texture texture{};
        std::weak_ptr<const Image> picture;
        bool made = false;
        Reservation cost;
    };

    std::function<void(Texture&)> free_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t seenDestroyed_ = 0;
};

}  // namespace engine
