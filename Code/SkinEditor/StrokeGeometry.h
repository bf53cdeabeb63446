#pragma once
// The geometry of a brush stroke: where the dabs of a straight segment go, and how a polyline
// of pointer positions is thinned (Ramer–Douglas–Peucker) and rounded (cubic Bézier pieces).
#include <vector>

#include "engine/core/Math.h"

namespace Code::SkinEditor {

// Dab centres from `from` towards `to`, `spacing` apart: k = 0, 1, … while k ≤ n with
// n = |to − from| / spacing, at from + min(k / n, 1) × (to − from). A segment shorter than
// nothing (from equal to to) or a spacing of 0 or less gives the one dab at `to`.
std::vector<Engine::Vec2> SegmentDabs(Engine::Vec2 from, Engine::Vec2 to, float spacing);

// Distance of p from the line through a and b; from a itself when a and b coincide.
float DistanceFromLine(Engine::Vec2 p, Engine::Vec2 a, Engine::Vec2 b);

// The points that keep the polyline within `epsilon` of its shape, ends always kept. Fewer
// than three points come back as they are.
std::vector<Engine::Vec2> Simplify(const std::vector<Engine::Vec2>& points, float epsilon);

// The polyline thinned with epsilon 2, then each piece between neighbours drawn as a cubic
// Bézier whose control points are the piece's ends and their outer neighbours, sampled at
// t = 0, step, 2·step, … below 1. A step of 0 or less samples each piece once, at t = 0.
std::vector<Engine::Vec2> Smooth(const std::vector<Engine::Vec2>& points, float step);

}  // namespace Code::SkinEditor
