#pragma once
// Position (x, y, z), rotation about z in degrees and scale of a scene object, relative to its
// parent. A negative x scale mirrors the object and everything under it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* Owner() const { return owner_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Keeps the world pose when asked to, as re-parenting a held weapon needs.
    void SetParent(Transform* parent, bool keepWorld = true);
    bool IsChildOf(const Transform* other) const;
    Transform* Find(const std::string& path) const;  // "A/B/C" below this one

    Vec3 localPosition{};
    float localRotation = 0;  // degrees, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Affine2 LocalMatrix() const { return Affine2::TRS(localPosition.XY(), localRotation, localScale.XY()); }
    Affine2 WorldMatrix() const;

    Vec2 Position() const { return WorldMatrix().Apply({0, 0}); }
    Vec3 Position3() const;
    void SetPosition(Vec2 world);
    void SetPosition(Vec3 world);
    // World rotation as drawn: under a mirrored parent a child's local turn shows reversed.
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the chain (signs included).
    Vec2 LossyScale() const;
    bool IsMirrored() const { return WorldMatrix().Determinant() < 0; }

    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const;  // rotation (and mirror) only
    Vec2 Right() const { return TransformDirection({1, 0}); }
    Vec2 Up() const { return TransformDirection({0, 1}); }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
