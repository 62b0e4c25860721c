// One ceiling on what the game's files take once decoded, whatever a content pack holds: the
// pictures' pixels, the textures and atlas pages the renderers make of them, the software
// renderer's scaled copies, the picture files kept for textures embedded in particle files, the
// sound effects a device decodes whole, and what reading and decoding a file takes while it
// runs. Each holder counts here what it is about
// to set aside, before it does, and gives it back when it lets go.
//
// Past the ceiling, what is kept only to be quick (scaled copies, pictures no screen shows) is let
// go first; what still does not fit is refused, said once in the log for each file, and the game
// plays on without it: a picture refused for want of room draws nothing until there is room.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Room for the largest picture (64 MB decoded, 129 MB while stb decodes it) from a file of up to
// 15 MB, or for the pictures of a few screens at once: with the rest of the game a process stays
// under 300 MB resident, in a window and headless, with either renderer, even on Mesa's llvmpipe,
// whose compiler alone holds 100 MB of a headless OpenGL ES 2 run.
constexpr size_t kMemoryCeiling = size_t{144} << 20;

enum class MemoryUse {
    Pixels,        // decoded pictures
    Textures,      // a renderer's texture of one picture
    AtlasPages,    // textures that many pictures share
    ScaledCopies,  // the software renderer's pictures kept at the size they are drawn
    KeptFiles,     // picture files held in memory, to decode again
    Sounds,        // sound effects decoded whole
    Decoding,      // a file read and decoded right now, with the decoder's working memory
};
constexpr size_t kMemoryUses = 7;

// Who is asked to let go of memory when a holder finds no room: first what only makes drawing
// quicker, then what is kept for screens that may come back.
enum class ReliefOrder { ScaledCopies = 0, Cache = 1 };

class MemoryBudget {
  public:
    // Lets go of at least `wanted` bytes if it can (less, or none, if it cannot).
    using Relief = std::function<void(size_t wanted)>;

    size_t ceiling() const { return ceiling_; }
    void setCeiling(size_t bytes) { ceiling_ = bytes; }
    size_t held() const { return held_; }
    size_t held(MemoryUse use) const { return byUse_[static_cast<size_t>(use)]; }

    bool fits(size_t bytes) const { return bytes <= ceiling_ && held_ <= ceiling_ - bytes; }
    // Counts `bytes` more as held for `use` when they fit under the ceiling, after asking the
    // reliefs to let go of what they can when they do not; false, and nothing counted, when
    // they still do not.
    bool reserve(MemoryUse use, size_t bytes);
    // The same, asking nobody: for what only makes drawing quicker.
    bool reserveIfFree(MemoryUse use, size_t bytes);
    void release(MemoryUse use, size_t bytes);
    // Counts what is set aside already, whether it fits or not.
    void hold(MemoryUse use, size_t bytes) { count(use, bytes); }

    // Returns an id for removeRelief. Reliefs are asked in their order, then as they came.
    int addRelief(ReliefOrder order, Relief relief);
    void removeRelief(int id);

    // One log line, the first time `file` finds no room: "memory: no room for FILE: <doing> takes
    // N MB, ...". Whether it was the first time.
    bool sayNoRoom(const std::string& file, const std::string& doing, size_t bytes);

    // As in a fresh process: the default ceiling, nothing said yet.
    void startAgain();

  private:
    struct Reliever {
        int id;
        ReliefOrder order;
        Relief relief;
    };
    void count(MemoryUse use, size_t bytes);

    size_t ceiling_ = kMemoryCeiling;
    size_t held_ = 0;
    size_t byUse_[kMemoryUses] = {};
    std::vector<Reliever> reliefs_;
    int nextRelief_ = 1;
    bool relieving_ = false;
    std::set<std::string> said_;
};

// The process's budget: every picture, texture and copy counts in it.
MemoryBudget& memoryBudget();

// Whole megabytes, rounded up, as the log and the README give them.
size_t megabytesOf(size_t bytes);

// Memory counted in the process's budget for as long as the reservation lives.
class Reservation {
  public:
    Reservation() = default;
    // `bytes` counted for `use`; an empty reservation when they do not fit (see reserve). With
    // `askRelief` false nobody is asked to let go.
    static Reservation take(MemoryUse use, size_t bytes, bool askRelief = true);
    // `bytes` set aside already, counted whether they fit or not.
    static Reservation hold(MemoryUse use, size_t bytes);
    ~Reservation() { reset(); }
    Reservation(Reservation&& other) noexcept { *this = std::move(other); }
    Reservation& operator=(Reservation&& other) noexcept;
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;

    explicit operator bool() const { return taken_; }
    size_t bytes() const { return bytes_; }
    // Counts `bytes` more; false, and no change, when they do not fit.
    bool grow(size_t bytes);
    void reset();

  private:
    MemoryUse use_ = MemoryUse::Decoding;
    size_t bytes_ = 0;
    bool taken_ = false;
};

}  // namespace engine
