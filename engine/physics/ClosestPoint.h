#pragma once
// The point of a body's shapes closest to a world point (the point itself when it lies inside).
#include "engine/core/Math.h"

namespace Engine {

class Rigidbody2D;

Vec2 ClosestPoint(const Rigidbody2D& body, Vec2 worldPoint);

}  // namespace Engine
