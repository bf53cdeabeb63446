#pragma once
// Helpers shared by the physics sources only: Box2D conversions and world poses of transforms
// computed in one walk down the hierarchy (the core's Position()/Rotation() walk it per call).
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::PhysicsDetail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// World matrix, drawn rotation (as Transform::Rotation(): a mirrored parent reverses the turn
// of its child) and the mirror state of one transform.
struct WorldPose {
    Affine2 matrix;
    float rotation = 0;  // degrees
    bool mirrored = false;
    Vec2 Position() const { return {matrix.tx, matrix.ty}; }
};

constexpr int kMaxChain = 32;

inline WorldPose ComputeWorldPose(const Transform& t) {
    const Transform* chain[kMaxChain];
    int n = 0;
    const Transform* p = &t;
    for (; p && n < kMaxChain; p = p->Parent()) chain[n++] = p;
    WorldPose out;
    if (p) {  // deeper than any scene we author: fall back to the core's walk
        out.matrix = t.WorldMatrix();
        out.rotation = t.Rotation();
        out.mirrored = out.matrix.Determinant() < 0;
        return out;
    }
    for (int i = n - 1; i >= 0; --i) {
        const Transform* x = chain[i];
        out.rotation = out.mirrored ? out.rotation - x->localRotation : out.rotation + x->localRotation;
        out.matrix = (i == n - 1) ? x->LocalMatrix() : out.matrix * x->LocalMatrix();
        out.mirrored = out.matrix.Determinant() < 0;
    }
    return out;
}

// The rigid frame (position and drawn angle, no scale) of a transform: a body's frame.
inline Affine2 RigidFrame(Vec2 position, float degrees) { return Affine2::TRS(position, degrees, {1, 1}); }

inline Affine2 BodyFrameInverse(const Transform& t) {
    WorldPose p = ComputeWorldPose(t);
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
