#pragma once
// Channel edits of colours (r, g, b, a in 0..1; nothing is clamped).
#include "engine/core/Math.h"

namespace Code {

using Engine::Color;

inline Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color R(Color c, float r) { return {r, c.g, c.b, c.a}; }
inline Color G(Color c, float g) { return {c.r, g, c.b, c.a}; }
inline Color B(Color c, float b) { return {c.r, c.g, b, c.a}; }
// Adds to the HSV value and converts back without clamping the value; alpha becomes 1.
Color AddV(Color c, float addV);
inline Color Darken(Color c, float amount) { return {c.r - amount, c.g - amount, c.b - amount, c.a}; }

void RgbToHsv(Color c, float& h, float& s, float& v);
// Hue in 0..1; with hdr the value is not clamped to 1.
Color HsvToRgb(float h, float s, float v, bool hdr);

}  // namespace Code
