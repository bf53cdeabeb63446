#pragma once
// Position (x, y, z), rotation about z in degrees and scale of a scene object, relative to its
// parent. A negative x scale mirrors the object and everything under it.
//
// The world pose is computed once and kept until the local values, the parent or the parent's
// own pose change. The local fields are plain members code writes directly, so the check
// compares them with the values the kept pose was made from, walking up the chain without
// trigonometry. Each level's local matrix is kept too, so a changed pose costs products only.
#include <cstdint>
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
    // The local matrices multiplied from this one up to the root (made on first use of a pose).
    const Affine2& WorldMatrix() const;
    const Affine2& WorldInverse() const;
    // The same pose multiplied from the root down (the parent's pose times the local matrix):
    // rigid bodies are placed and read back through this one, which differs from WorldMatrix()
    // only in float rounding.
    const Affine2& PoseFromRoot() const { return World().fromRoot; }
    const Affine2& PoseFromRootInverse() const { return World().FromRootInverse(); }

    Vec2 Position() const {
        const Affine2& m = WorldMatrix();
        return {m.tx, m.ty};
    }
    Vec3 Position3() const;
    void SetPosition(Vec2 world);
    void SetPosition(Vec3 world);
    // World rotation as drawn: under a mirrored parent a child's local turn shows reversed.
    float Rotation() const { return World().worldRotation; }
    void SetRotation(float worldDegrees);
    // Product of the scales up the chain (signs included).
    Vec2 LossyScale() const;
    bool IsMirrored() const { return World().isMirrored; }

    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldInverse().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const;  // rotation (and mirror) only
    Vec2 Right() const { return TransformDirection({1, 0}); }
    Vec2 Up() const { return TransformDirection({0, 1}); }

    // The kept world pose and what it was made from. World() checks it and brings it up to
    // date: read several values through one call rather than one call each.
    struct WorldCache {
        uint64_t stamp = 0;      // 0: never computed; otherwise unique to one computation
        uint64_t checkedIn = 0;  // the PoseFreeze it was last checked in
        uint64_t parentStamp = 0;
        const Transform* parent = nullptr;
        Vec3 position{};
        float rotation = 0;
        Vec2 scale{};
        // The pose.
        Affine2 local;
        Affine2 fromRoot;
        float worldRotation = 0;
        float worldZ = 0;
        bool isMirrored = false;
        // Made on first use: the world matrix (WorldMatrix()) and the inverses.
        const Affine2& FromRootInverse() const;
        mutable bool hasMatrix = false, hasInverse = false, hasFromRootInverse = false;
        mutable Affine2 matrix, inverse, fromRootInverse;
    };

    const WorldCache& World() const;

    // While one is open nothing moves a transform except code that calls NoteMoved() after each
    // write, so a pose checked once stays good: the body sync around a physics step asks for
    // many parents' poses, and each chain up to its root is then checked once, not once per
    // child. Not nested.
    class PoseFreeze {
    public:
        PoseFreeze();
        ~PoseFreeze();
        PoseFreeze(const PoseFreeze&) = delete;
        PoseFreeze& operator=(const PoseFreeze&) = delete;
    };
    // This transform's local values were just written while a freeze is open. Checking any pose
    // below it checks this one too, so when this one is unchecked nothing below it is, and
    // nothing kept goes stale; otherwise every check of the freeze is dropped.
    void NoteMoved() const;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldCache cache_;
};

}  // namespace Engine
