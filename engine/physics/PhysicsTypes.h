#pragma once
// Small value types of the 2D physics layer: body types, force modes, layer masks, ray hits.
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr const char* names[] = {"Dynamic", "Kinematic", "Static"};
};

// Force: applied over the coming step (N, or N·m for torque). Impulse: a velocity change at once.
enum class ForceMode2D { Force, Impulse };
template <>
struct EnumNames<ForceMode2D> {
    static constexpr const char* names[] = {"Force", "Impulse"};
};

enum class CapsuleDirection2D { Vertical, Horizontal };
template <>
struct EnumNames<CapsuleDirection2D> {
    static constexpr const char* names[] = {"Vertical", "Horizontal"};
};

// Layer masks: bit n stands for physics layer n (a GameObject's `layer`).
namespace LayerMask {
constexpr int IgnoreRaycastLayer = 2;
constexpr int AllLayers = ~0;
// What queries see when no mask is given: everything but the "ignore raycast" layer.
constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
constexpr int Layer(int layer) { return static_cast<int>(1u << (layer & 31)); }
}  // namespace LayerMask

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;  // from the origin, in world units
    float fraction = 0;  // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Engine
