#pragma once
// Helpers shared by the physics sources only: Box2D conversions, body frames, shape signatures.
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine {
class Collider2D;
}

namespace Engine::PhysicsDetail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
// The collider a fixture was made for (null for the world's own ground body's fixtures).
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// World matrix, drawn rotation (a mirrored parent reverses the turn of its child) and the
// mirror state of one transform, as the transform's own cache has them.
struct WorldPose {
    Affine2 matrix;
    float rotation = 0;  // degrees
    bool mirrored = false;
    Vec2 Position() const { return {matrix.tx, matrix.ty}; }
};

inline WorldPose WorldPoseOf(const Transform& t) {
    const Affine2& m = t.PoseFromRoot();
    return {m, t.Rotation(), m.Determinant() < 0};
}

// The rigid frame (position and drawn angle, no scale) of a transform: a body's frame.
inline Affine2 RigidFrame(Vec2 position, float degrees) { return Affine2::TRS(position, degrees, {1, 1}); }

inline Affine2 BodyFrameInverse(const Transform& t) {
    WorldPose p = WorldPoseOf(t);
    return RigidFrame(p.Position(), p.rotation).Inverse();
}

// Shape invariants of a matrix's linear part, unchanged by rotation: used to notice scale and
// mirror changes without trigonometry.
struct LinearSignature {
    float colX = 1, colY = 1, det = 1;
    static LinearSignature Of(const Affine2& m) {
        return {m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d, m.Determinant()};
    }
    bool Near(const LinearSignature& o) const {
        auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.f + std::fabs(a)); };
        return close(colX, o.colX) && close(colY, o.colY) && close(det, o.det);
    }
};

// Wakes the bodies touching `body` (only through fixture `only` when given): bodies resting on
// shapes that are about to go would otherwise sleep on in mid-air.
inline void WakeTouching(b2Body* body, const b2Fixture* only = nullptr) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        if (only && c->GetFixtureA() != only && c->GetFixtureB() != only) continue;
        e->other->SetAwake(true);
    }
}

inline int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace Engine::PhysicsDetail
