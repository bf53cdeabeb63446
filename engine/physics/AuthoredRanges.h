#pragma once
// The spans the physics components' authored numbers may take. Box2D asserts on numbers it
// cannot hold (and a float overflows long before a double does), so a file is refused at load
// with a line naming the field rather than failing on the first step.
#include "engine/core/Fields.h"

namespace Engine::AuthoredRange {

inline constexpr FloatRange Length{0, 1e4f};                // sizes, distances, edge radii
inline constexpr FloatRange PositiveLength{0, 1e4f, true};  // circle radii
inline constexpr FloatRange Offset{-1e4f, 1e4f};            // anchors, offsets, outline points
inline constexpr FloatRange Mass{0, 1e6f, true};
inline constexpr FloatRange Density{0, 1e6f};
inline constexpr FloatRange Coefficient{0, 1e4f};  // drag, friction, bounciness, damping
inline constexpr FloatRange GravityScale{-1e3f, 1e3f};
inline constexpr FloatRange Force{0, 1e9f};    // break forces and torques, motor torques
inline constexpr FloatRange Angle{-360, 360};  // joint limits: at most a full turn
inline constexpr FloatRange AngularSpeed{-1e5f, 1e5f};
inline constexpr FloatRange Speed{0, 1e5f};  // top speeds (0: none)
inline constexpr FloatRange Frequency{0, 1e4f};
inline constexpr FloatRange Target{-1e5f, 1e5f};  // world points

}  // namespace Engine::AuthoredRange
