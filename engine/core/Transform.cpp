/*
 * Converts between local and world pose by walking the parent chain on each call; nothing is
 * cached, so a change to an ancestor shows at once. The setters undo the parent's pose and write
 * local fields, and SetParent calls them after relinking to hold an object still.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {

Affine2 Transform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position3() const {
    float z = localPosition.z;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
    Vec2 xy = Position();
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec2 world) {
    Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world;
    localPosition.x = local.x;
    localPosition.y = local.y;
}

void Transform::SetPosition(Vec3 world) {
    SetPosition(world.XY());
    // Z adds up along the chain, untouched by scale or rotation: under a parent at z 2, world z 5
    // is stored as 3.
    float parentZ = parent_ ? parent_->Position3().z : 0.f;
    localPosition.z = world.z - parentZ;
}

float Transform::Rotation() const {
    if (!parent_) return localRotation;
    float p = parent_->Rotation();
    // Under a mirrored parent at 30 degrees, a local turn of 10 gives 20, not 40. SetRotation
    // solves the same equation for the local angle.
    return parent_->IsMirrored() ? p - localRotation : p + localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    if (!parent_) { localRotation = worldDegrees; return; }
    float p = parent_->Rotation();
    localRotation = parent_->IsMirrored() ? p - worldDegrees : worldDegrees - p;
}

Vec2 Transform::LossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (const Transform* p = parent_; p; p = p->parent_) { s.x *= p->localScale.x; s.y *= p->localScale.y; }
    return s;
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    float r = Rotation() * Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * local.x - s * local.y, s * local.x + c * local.y};
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child with a matching name wins, with no return to later siblings if the rest
        // of the path fails there.
        for (Transform* c : cur->children_)
            if (c->owner_->name == part) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Taking a descendant as parent would close the chain into a loop and make upward walks
    // endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before relinking, because all three depend on parent_.
    Affine2 world = WorldMatrix();
    float worldRot = Rotation();
    Vec2 lossy = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(world.Apply({0, 0}));
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->LossyScale() : Vec2{1, 1};
        // World scale 2 under a parent scale of 4 becomes local 0.5. A zero parent scale can't be
        // divided out, so the world value is stored as it is.
        localScale.x = ps.x != 0 ? lossy.x / ps.x : lossy.x;
        localScale.y = ps.y != 0 ? lossy.y / ps.y : lossy.y;
    }
    owner_->OnParentChanged();
}

}  // namespace Engine
