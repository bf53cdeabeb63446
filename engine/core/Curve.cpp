/*
 * Samples a keyed curve as cubic Hermite segments.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace Engine {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The binary search needs keys in ascending time order.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const size_t i = static_cast<size_t>(it - keys.begin());  // keys[i-1].time <= t < keys[i].time
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Tangents from the neighbouring keys (Catmull-Rom style), flat at the ends.
    auto slope = [&](size_t k) -> float {
        if (k == 0 || k + 1 >= keys.size()) return 0.f;
        float dt = keys[k + 1].time - keys[k - 1].time;
        return dt > 0 ? (keys[k + 1].value - keys[k - 1].value) / dt : 0.f;
    };
    // Slopes are per unit of time, so span rescales them to the 0..1 range of s. With keys (0,0),
    // (1,1), (2,4) and t = 0.5, m0 = 0 and m1 = 2, which gives 0.5 - 0.25 = 0.25.
    float m0 = slope(i - 1) * span, m1 = slope(i) * span;
    float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

}  // namespace Engine
