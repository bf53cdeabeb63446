#pragma once
// A curve of keys (time, value), evaluated with smooth cubic interpolation between keys and
// held flat outside them. Authored as [[t, v], ...] (keys sorted by t on load).
#include <vector>

namespace Engine {

struct Curve {
    struct Key {
        float time, value;
    };
    std::vector<Key> keys;

    float Evaluate(float t) const;
    bool Empty() const { return keys.empty(); }
};

}  // namespace Engine
