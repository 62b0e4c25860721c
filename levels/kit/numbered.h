// Arrays the game counts from 1 (`towels[1]` ... `towels[4]`, `brokenTiles[11]`): item n is
// items[n], for n from 1 to the count, so the code, the node names and the game's own numbers all
// say the same. Arrays the game counts from 0 (`nails[0]`) stay plain arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace game::kit {

template <class T, size_t N>
struct Numbered {
    T items[N]{};

    static constexpr int kCount = static_cast<int>(N);
    static constexpr bool has(int n) { return n >= 1 && n <= kCount; }
    T& operator[](int n) { return items[n - 1]; }
    const T& operator[](int n) const { return items[n - 1]; }
    T* begin() { return items; }
    T* end() { return items + N; }
    const T* begin() const { return items; }
    const T* end() const { return items + N; }
};

// The node name of item n of an array member: "brokenTiles[3]", "nails[0]".
inline std::string itemName(const char* member, int n) {
    return std::string(member) + "[" + std::to_string(n) + "]";
}

// Whether every item of a per-item array of marks is 1 (done).
template <class Marks>
bool allMarked(const Marks& marks) {
    for (const auto& mark : marks)
        if (mark != 1) return false;
    return true;
}

}  // namespace game::kit
