#pragma once
// Picks and edits over collections.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Code {

// A uniformly chosen element; a single element is returned without drawing a random number.
// An empty collection is a caller's mistake and throws std::out_of_range.
template <class C>
auto& Random(C& items) {
    const size_t n = std::size(items);
    if (n == 0) throw std::out_of_range("Random of an empty collection");
    if (n == 1) return *std::begin(items);
    auto it = std::begin(items);
    std::advance(it, Engine::Random::Range(0, static_cast<int>(n)));
    return *it;
}

// Calls action on each element in order; an exception from action goes on to the caller.
template <class C, class F>
void ForEach(C&& source, F&& action) {
    for (auto&& x : source) action(x);
}

// Removes the first occurrence of each element of `range`; absent ones are skipped.
template <class T, class R>
void RemoveRange(std::vector<T>& list, const R& range) {
    for (const auto& x : range) {
        auto it = std::find(list.begin(), list.end(), x);
        if (it != list.end()) list.erase(it);
    }
}

}  // namespace Code
