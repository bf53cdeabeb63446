/*
 * Converts colours between RGB and hue, saturation and value, so that a colour can be brightened
 * through its value alone.
 */
#include "Code/Extensions/ColorExtensions.h"

#include <algorithm>
#include <cmath>

namespace Code {

void RgbToHsv(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    float hh;
    // Adding 6 keeps the red sector's hue from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5,
    // so h is about 0.917.
    if (mx == c.r) hh = (c.g - c.b) / d + (c.g < c.b ? 6.f : 0.f);
    else if (mx == c.g) hh = (c.b - c.r) / d + 2.f;
    else hh = (c.r - c.g) / d + 4.f;
    h = hh / 6.f;
}

Color HsvToRgb(float h, float s, float v, bool hdr) {
    if (!hdr) v = std::clamp(v, 0.f, 1.f);
    if (s <= 0) return {v, v, v, 1};
    // Dropping the whole part wraps the hue: -0.25 acts as 0.75, giving hh 4.5, sector 4 and f
    // 0.5.
    float hh = (h - std::floor(h)) * 6.f;
    int i = static_cast<int>(hh) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

Color AddV(Color c, float addV) {
    float h, s, v;
    RgbToHsv(c, h, s, v);
    return HsvToRgb(h, s, v + addV, true);
}

}  // namespace Code
