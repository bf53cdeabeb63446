/*
 * Turns linear progress into eased progress with a closed formula per curve, and keeps no state
 * between calls. EaseValue clamps its input first, so the formulas can rely on t lying in [0, 1].
 * The in-out curves play a half-size In shape up to 0.5 and its mirror image after that. The three
 * bounce curves share OutBounce and differ in how they flip and scale its input and result.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {

constexpr float kBack = 1.70158f;  // overshoot of the Back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. Since n equals d * d, the first arc reaches 1 at t = 1 / d; the
// constant added in each later arc is its lowest point. For t = 0.5 the second arc applies: 0.5 -
// 1.5 / 2.75 is about -0.045, which gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 1 - t;
            return 1 - 8 * u * u * u * u;
        }

        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(Pi * t));

        // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is set by
        // hand.
        case Ease::InExpo: return t <= 0 ? 0.f : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);

        // Negative until t passes kBack / (kBack + 1), about 0.63, then climbs to 1.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2 * t;
                return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
            }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }

        case Ease::InElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * Pi / 3)) + 1;
        }
        case Ease::InOutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // With this factor the sine is -1 at t = 0.5, so both halves give 0.5 there.
            constexpr float c = 2 * Pi / 4.5f;
            if (t < 0.5f) return -0.5f * std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c);
            return 0.5f * std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) + 1;
        }

        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
    }
    // Reached for a value that is none of the enumerators; it eases linearly.
    return t;
}

}  // namespace Engine
