#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// starts at 0 and ends at 1; Back and Elastic overshoot on the way.
#include "engine/core/Fields.h"

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

template <>
struct EnumNames<Ease> {
    static constexpr const char* names[] = {
        "Linear",       "InQuad",    "OutQuad",    "InOutQuad",   "InCubic",   "OutCubic",  "InOutCubic",
        "InQuart",      "OutQuart",  "InOutQuart", "InSine",      "OutSine",   "InOutSine", "InExpo",
        "OutExpo",      "InOutExpo", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic",
        "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
    };
};

// Eased progress for linear progress t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

}  // namespace Engine
