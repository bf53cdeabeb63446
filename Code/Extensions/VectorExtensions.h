#pragma once
// Component-wise edits of vectors; each returns a new value. Also one-component edits of a UI
// rectangle's anchored position and its current size.
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Code {

using Engine::Vec2;
using Engine::Vec2Int;
using Engine::Vec3;

inline Vec3 SetX(Vec3 v, float x) { return {x, v.y, v.z}; }
inline Vec3 SetY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 SetZ(Vec3 v, float z) { return {v.x, v.y, z}; }
// Both x and y take the single argument.
inline Vec3 SetXY(Vec3 v, float x) { return {x, x, v.z}; }
inline Vec3 AddX(Vec3 v, float x) { return {v.x + x, v.y, v.z}; }
inline Vec3 AddY(Vec3 v, float y) { return {v.x, v.y + y, v.z}; }
inline Vec3 AddZ(Vec3 v, float z) { return {v.x, v.y, v.z + z}; }
inline Vec3 AddXY(Vec3 v, float x, float y) { return {v.x + x, v.y + y, v.z}; }
inline Vec3 MultiplyX(Vec3 v, float x) { return {v.x * x, v.y, v.z}; }
inline Vec3 MultiplyY(Vec3 v, float y) { return {v.x, v.y * y, v.z}; }
inline Vec3 MultiplyZ(Vec3 v, float z) { return {v.x, v.y, v.z * z}; }
inline Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline Vec2 ToVector2(Vec3 v) { return {v.x, v.y}; }

inline Vec2 SetX(Vec2 v, float x) { return {x, v.y}; }
inline Vec2 SetY(Vec2 v, float y) { return {v.x, y}; }
inline Vec2 AddX(Vec2 v, float x) { return {v.x + x, v.y}; }
inline Vec2 AddY(Vec2 v, float y) { return {v.x, v.y + y}; }
inline Vec2 MultiplyX(Vec2 v, float x) { return {v.x * x, v.y}; }
inline Vec2 MultiplyY(Vec2 v, float y) { return {v.x, v.y * y}; }

// Uniform float between v.x and v.y, both ends included.
inline float Random(Vec2 v) { return Engine::Random::Range(v.x, v.y); }
// Uniform integer from v.x included to v.y excluded.
inline int Random(Vec2Int v) { return Engine::Random::Range(v.x, v.y); }

inline float Width(const Engine::RectTransform& r) { return r.Width(); }
inline float Height(const Engine::RectTransform& r) { return r.Height(); }
// One component of the anchored position, keeping the other.
inline void SetAnchoredX(Engine::RectTransform& r, float x) { r.anchoredPosition = SetX(r.anchoredPosition, x); }
inline void SetAnchoredY(Engine::RectTransform& r, float y) { r.anchoredPosition = SetY(r.anchoredPosition, y); }
inline void MultiplyAnchoredX(Engine::RectTransform& r, float x) {
    r.anchoredPosition = MultiplyX(r.anchoredPosition, x);
}
inline void MultiplyAnchoredY(Engine::RectTransform& r, float y) {
    r.anchoredPosition = MultiplyY(r.anchoredPosition, y);
}

// Sets the local scale to (s, s, 0).
inline void Scale(Engine::Transform& t, float s) { t.localScale = {s, s, 0}; }

}  // namespace Code
