// Delta debugging: the shortest sub-list (keeping the order) that still fails, found by trying
// to drop ever smaller chunks. The result is 1-minimal: dropping any single item makes the
// failure go away.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace monkey {

// `firstFailing` is given candidate lists (the list without one chunk, for each chunk in order)
// and says which is the first that fails, or -1; it may try them all at once. `items` is taken
// to fail. Shrinking stops (keeping what it has) once `maxTries` candidates have been tried.
template <class T>
std::vector<T> shrinkList(
    std::vector<T> items,
    const std::function<int(const std::vector<std::vector<T>>&)>& firstFailing, int maxTries,
    int* tries = nullptr) {
    int asked = 0;
    size_t chunks = 2;
    while (items.size() >= 2 && asked < maxTries) {
        const size_t size = items.size();
        chunks = std::min(chunks, size);
        // Complements only: a chunk alone is rarely enough for a session that must first get
        // somewhere.
        std::vector<std::vector<T>> candidates;
        for (size_t c = 0; c < chunks; ++c) {
            size_t begin = size * c / chunks, end = size * (c + 1) / chunks;
            std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(begin));
            rest.insert(rest.end(), items.begin() + static_cast<std::ptrdiff_t>(end), items.end());
            candidates.push_back(std::move(rest));
        }
        asked += static_cast<int>(candidates.size());
        int failing = firstFailing(candidates);
        if (failing >= 0) {
            items = std::move(candidates[static_cast<size_t>(failing)]);
            chunks = std::max<size_t>(chunks - 1, 2);
            continue;
        }
        if (chunks >= size) break;
        chunks = std::min(size, chunks * 2);
    }
    if (tries) *tries = asked;
    return items;
}

}  // namespace monkey
