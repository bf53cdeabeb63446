/*
 * Computes world poses on demand and keeps them per transform. World() brings the parent up to
 * date first, then compares the local values and the parent's stamp with those the kept pose was
 * made from. A rebuilt pose takes a new stamp, which makes each child rebuild at its own next
 * check. Setters only convert world values into local fields, so no call is needed to mark a pose
 * as changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
uint64_t g_lastStamp = 0;
uint64_t g_openFreeze = 0;  // the open PoseFreeze's number; 0 when none is open
uint64_t g_lastFreeze = 0;
}  // namespace

// Numbers are not reused, so a checkedIn left by an earlier freeze cannot match this one.
Transform::PoseFreeze::PoseFreeze() { g_openFreeze = ++g_lastFreeze; }
Transform::PoseFreeze::~PoseFreeze() { g_openFreeze = 0; }

void Transform::NoteMoved() const {
    // Moving to a new number drops all checks at once, without visiting the children.
    if (g_openFreeze != 0 && cache_.checkedIn == g_openFreeze) g_openFreeze = ++g_lastFreeze;
}

// If a root at stamp 5 is rebuilt as 9, its child still holds parentStamp 5, so it rebuilds too
// and takes 10, and so on down the chain.
const Transform::WorldCache& Transform::World() const {
    WorldCache& w = cache_;
    if (g_openFreeze != 0 && w.checkedIn == g_openFreeze) return w;
    // The parent goes first because its stamp may change in this call.
    const WorldCache* up = parent_ ? &parent_->World() : nullptr;
    const uint64_t upStamp = up ? up->stamp : 0;
    w.checkedIn = g_openFreeze;
    // The z scale is left out because no part of the pose uses it.
    if (w.stamp != 0 && w.parent == parent_ && w.parentStamp == upStamp && w.position == localPosition &&
        w.rotation == localRotation && w.scale.x == localScale.x && w.scale.y == localScale.y)
        return w;
    w.parent = parent_;
    w.parentStamp = upStamp;
    w.position = localPosition;
    w.rotation = localRotation;
    w.scale = localScale.XY();
    w.local = LocalMatrix();
    w.worldZ = localPosition.z;
    // Depth simply adds up along the chain, unaffected by any parent's scale or rotation.
    for (const Transform* p = parent_; p; p = p->parent_) w.worldZ += p->localPosition.z;
    if (up) {
        w.fromRoot = up->fromRoot * w.local;
        // A mirrored parent shows its child's turn reversed.
        w.worldRotation = up->isMirrored ? up->worldRotation - localRotation : up->worldRotation + localRotation;
    } else {
        w.fromRoot = w.local;
        w.worldRotation = localRotation;
    }
    // Both products of the chain differ in rounding only, never in the sign of the determinant.
    w.isMirrored = w.fromRoot.Determinant() < 0;
    // These are derived from the old pose and get rebuilt when next asked for.
    w.hasMatrix = w.hasInverse = w.hasFromRootInverse = false;
    w.stamp = ++g_lastStamp;
    return w;
}

const Affine2& Transform::WorldMatrix() const {
    const WorldCache& w = World();
    if (!w.hasMatrix) {
        // World() just checked every level above, so their local matrices are current. The
        // product runs from this level up, as drawing and game code have always seen it.
        w.matrix = w.local;
        for (const Transform* p = parent_; p; p = p->parent_) w.matrix = p->cache_.local * w.matrix;
        w.hasMatrix = true;
    }
    return w.matrix;
}

const Affine2& Transform::WorldInverse() const {
    const WorldCache& w = World();
    if (!w.hasInverse) {
        w.inverse = WorldMatrix().Inverse();
        w.hasInverse = true;
    }
    return w.inverse;
}

const Affine2& Transform::WorldCache::FromRootInverse() const {
    if (!hasFromRootInverse) {
        fromRootInverse = fromRoot.Inverse();
        hasFromRootInverse = true;
    }
    return fromRootInverse;
}

Vec3 Transform::Position3() const {
    const Affine2& m = WorldMatrix();
    return {m.tx, m.ty, World().worldZ};
}

void Transform::SetPosition(Vec2 world) {
    Vec2 local = parent_ ? parent_->WorldInverse().Apply(world) : world;
    localPosition.x = local.x;
    localPosition.y = local.y;
}

void Transform::SetPosition(Vec3 world) {
    SetPosition(world.XY());
    float parentZ = parent_ ? parent_->Position3().z : 0.f;
    // Depths add, so world z 5 under a parent at 2 is stored as 3.
    localPosition.z = world.z - parentZ;
}

void Transform::SetRotation(float worldDegrees) {
    if (!parent_) {
        localRotation = worldDegrees;
        return;
    }
    float p = parent_->Rotation();
    // Inverts the rule in World(): under a mirrored parent at 30, a world rotation of 50 is stored
    // as -20, and 30 - (-20) gives 50 again.
    localRotation = parent_->IsMirrored() ? p - worldDegrees : worldDegrees - p;
}

Vec2 Transform::LossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
    }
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

// Takes the first child with a matching name at each level and does not go back to try a later
// sibling of the same name. An empty part, as in "A/", looks for a child whose name is empty.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the chain free of loops, which the walks up to
    // the root need in order to end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Affine2 world = WorldMatrix();  // a copy: the cache changes below
    float worldRot = Rotation();
    Vec2 lossy = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(world.Apply({0, 0}));
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->LossyScale() : Vec2{1, 1};
        // A world scale of 6 under a parent of scale 2 becomes 3. A zero parent scale cannot be
        // divided out, so the world value is stored as it is.
        localScale.x = ps.x != 0 ? lossy.x / ps.x : lossy.x;
        localScale.y = ps.y != 0 ? lossy.y / ps.y : lossy.y;
    }
    // Runs last, once the links and local values are settled, and also when keepWorld is false.
    owner_->OnParentChanged();
}

}  // namespace Engine
