/*
 * Keeps a running count of bytes, in total and per use, against one shared ceiling; the memory
 * itself is set aside by the callers. A request that does not fit sends the registered reliefs
 * round to free some, then is tried once more. A Reservation ties its count to an object's life:
 * it takes from the process's budget, and gives back when reset or destroyed.
 */
#include "engine/memory_budget.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

MemoryBudget& memoryBudget() {
    static MemoryBudget process;
    return process;
}

size_t megabytesOf(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    return bytes / kMiB + (bytes % kMiB != 0);
}

void MemoryBudget::count(MemoryUse use, size_t bytes) {
    held_ += bytes;
    byUse_[static_cast<size_t>(use)] += bytes;
}

bool MemoryBudget::reserveIfFree(MemoryUse use, size_t bytes) {
    if (!fits(bytes)) return false;
    count(use, bytes);
    return true;
}

bool MemoryBudget::reserve(MemoryUse use, size_t bytes) {
    if (reserveIfFree(use, bytes)) return true;
    if (bytes > ceiling_ || relieving_) return false;
    // A relief that lets go of a picture may be asked for room of its own on the way: it gets
    // what is free, and nobody is asked twice at once.
    relieving_ = true;
    // A sorted copy: a relief may register or remove reliefs while this runs, and reliefs_ keeps
    // its arrival order.
    std::vector<Reliever> asked = reliefs_;
    std::stable_sort(asked.begin(), asked.end(),
                     [](const Reliever& a, const Reliever& b) { return a.order < b.order; });
    for (const Reliever& r : asked) {
        if (fits(bytes)) break;
        // Asks only for the shortfall: with a ceiling of 144, 130 held and 20 wanted, 14 are free
        // and 6 are asked for. hold() can push held_ above the ceiling; the min then makes the
        // free part 0 instead of wrapping.
        r.relief(bytes - (ceiling_ - std::min(held_, ceiling_)));
    }
    relieving_ = false;
    return reserveIfFree(use, bytes);
}

void MemoryBudget::release(MemoryUse use, size_t bytes) {
    size_t& mine = byUse_[static_cast<size_t>(use)];
    // Takes off no more than this use holds, so neither count wraps and held_ stays the sum of
    // byUse_.
    bytes = std::min(bytes, mine);
    mine -= bytes;
    held_ -= bytes;
}

int MemoryBudget::addRelief(ReliefOrder order, Relief relief) {
    reliefs_.push_back({nextRelief_, order, std::move(relief)});
    return nextRelief_++;
}

void MemoryBudget::removeRelief(int id) {
    reliefs_.erase(std::remove_if(reliefs_.begin(), reliefs_.end(),
                                  [id](const Reliever& r) { return r.id == id; }),
                   reliefs_.end());
}

bool MemoryBudget::sayNoRoom(const std::string& file, const std::string& doing, size_t bytes) {
    if (!said_.insert(file).second) return false;
    log("memory: no room for %s: %s takes %zu MB, and %zu MB of the %zu MB the game may hold "
        "decoded are taken",
        file.c_str(), doing.c_str(), megabytesOf(bytes), megabytesOf(held_), megabytesOf(ceiling_));
    return true;
}

void MemoryBudget::startAgain() {
    // held_ and the reliefs stay as they are, since live reservations still have to give their
    // bytes back.
    ceiling_ = kMemoryCeiling;
    said_.clear();
}

Reservation Reservation::take(MemoryUse use, size_t bytes, bool askRelief) {
    Reservation r;
    MemoryBudget& budget = memoryBudget();
    if (!(askRelief ? budget.reserve(use, bytes) : budget.reserveIfFree(use, bytes))) return r;
    r.use_ = use;
    r.bytes_ = bytes;
    r.taken_ = true;
    return r;
}

Reservation& Reservation::operator=(Reservation&& other) noexcept {
    if (this == &other) return *this;
    // Gives back its own bytes before taking over; the other is emptied below, so its destructor
    // does not release the same bytes again.
    reset();
    use_ = other.use_;
    bytes_ = other.bytes_;
    taken_ = other.taken_;
    other.bytes_ = 0;
    other.taken_ = false;
    return *this;
}

Reservation Reservation::hold(MemoryUse use, size_t bytes) {
    memoryBudget().hold(use, bytes);
    Reservation r;
    r.use_ = use;
    r.bytes_ = bytes;
    r.taken_ = true;
    return r;
}

bool Reservation::grow(size_t bytes) {
    if (!taken_ || !memoryBudget().reserve(use_, bytes)) return false;
    bytes_ += bytes;
    return true;
}

void Reservation::reset() {
    if (taken_) memoryBudget().release(use_, bytes_);
    bytes_ = 0;
    taken_ = false;
}

}  // namespace engine
