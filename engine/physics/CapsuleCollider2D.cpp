#include "engine/physics/CapsuleCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::CapsuleCollider2D, "CapsuleCollider2D");

namespace Engine {

using PhysicsDetail::FromB2;
using PhysicsDetail::ToB2;

void CapsuleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("size", size_, AuthoredRange::Length);
    v("direction", direction_);
}

void CapsuleCollider2D::SetSize(Vec2 s) {
    size_ = s;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    direction_ = d;
    Rebuild();
}

void CapsuleCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) {
    const Vec2 s = toBody.Scale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // Extents after scaling, along and across the capsule's axis.
    const float along = vertical ? size_.y * sy : size_.x * sx;
    const float across = vertical ? size_.x * sx : size_.y * sy;
    const float r = across * 0.5f;
    if (!(r > 0)) return;
    if (along <= across + 2 * b2_linearSlop) {
        // No straight part: a circle.
        p0_ = p1_ = toBody.Apply(offset());
        radius_ = std::max(along, across) * 0.5f;
        b2CircleShape circle;
        circle.m_p = ToB2(p0_);
        circle.m_radius = radius_;
        sink.Add(circle);
        return;
    }
    const float half = along * 0.5f - r;  // centre to cap centre, scaled
    const Vec2 axis = vertical ? Vec2{0, half / sy} : Vec2{half / sx, 0};
    p0_ = toBody.Apply(offset() - axis);
    p1_ = toBody.Apply(offset() + axis);
    radius_ = r;
    // Thin box core along the axis; its polygon radius rounds it to the capsule. The core is
    // not a bare segment, so a point on the axis beyond the ends still sees the end face.
    const float core = std::min(b2_linearSlop, r * 0.25f);
    const Vec2 d = p1_ - p0_;
    const Vec2 c = (p0_ + p1_) * 0.5f;
    b2PolygonShape shape;
    shape.SetAsBox(d.Magnitude() * 0.5f + core, core, ToB2(c), std::atan2(d.y, d.x));
    shape.m_radius = r - core;
    sink.Add(shape);
}

void CapsuleCollider2D::AddMass(float density, MassSum& sum) const {
    if (!HasShapes()) return;
    const float r = radius_;
    const float L = (p1_ - p0_).Magnitude();
    const Vec2 c = (p0_ + p1_) * 0.5f;
    float m, ic;
    if (L <= 0) {
        m = density * Pi * r * r;
        ic = 0.5f * m * r * r;
    } else {
        // A rectangle 2r × L and two half discs at its ends.
        const float mr = density * 2 * r * L;
        const float mh = density * 0.5f * Pi * r * r;
        const float k = 4 * r / (3 * Pi);  // half disc: centroid from the flat side
        const float ihCentroid = 0.5f * mh * r * r - mh * k * k;
        const float dc = 0.5f * L + k;
        m = mr + 2 * mh;
        ic = mr * (L * L + 4 * r * r) / 12 + 2 * (ihCentroid + mh * dc * dc);
    }
    sum.mass += m;
    sum.moment += c * m;
    sum.inertia += ic + m * c.SqrMagnitude();
}

namespace {

// First hit of o + t·d, t in [0, tmax], on a circle approached from outside.
bool RayCircle(Vec2 o, Vec2 d, Vec2 c, float r, float tmax, float& t, Vec2& normal) {
    const Vec2 m = o - c;
    const float a = Vec2::Dot(d, d), b = Vec2::Dot(m, d), cc = Vec2::Dot(m, m) - r * r;
    if (a <= 0 || cc < 0) return false;
    const float disc = b * b - a * cc;
    if (disc < 0) return false;
    const float hit = (-b - std::sqrt(disc)) / a;
    if (hit < 0 || hit > tmax) return false;
    t = hit;
    normal = (m + d * hit) / r;
    return true;
}

}  // namespace

bool CapsuleCollider2D::RayCastShape(b2Fixture* f, int child, const b2RayCastInput& in, b2RayCastOutput& out) const {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const Vec2 q0 = FromB2(b2Mul(xf, ToB2(p0_))), q1 = FromB2(b2Mul(xf, ToB2(p1_)));
    const Vec2 o = FromB2(in.p1), d = FromB2(in.p2 - in.p1);
    const float r = radius_;
    // A ray starting inside reports nothing, as Box2D's own shapes do.
    const Vec2 seg = q1 - q0;
    const float len2 = seg.SqrMagnitude();
    const float u = len2 > 0 ? Clamp01(Vec2::Dot(o - q0, seg) / len2) : 0.f;
    if ((o - (q0 + seg * u)).SqrMagnitude() < r * r) return false;

    float best = in.maxFraction;
    Vec2 bestNormal;
    bool hit = false;
    float t;
    Vec2 n;
    if (RayCircle(o, d, q0, r, best, t, n)) {
        best = t;
        bestNormal = n;
        hit = true;
    }
    if (len2 > 0) {
        if (RayCircle(o, d, q1, r, best, t, n)) {
            best = t;
            bestNormal = n;
            hit = true;
        }
        const float len = std::sqrt(len2);
        const Vec2 dir = seg / len;
        for (float side : {1.f, -1.f}) {
            const Vec2 sn = Vec2{-dir.y, dir.x} * side;  // outward normal of this flat side
            const float denom = Vec2::Dot(d, sn);
            if (denom >= 0) continue;
            const Vec2 a0 = q0 + sn * r;
            const float ts = Vec2::Dot(a0 - o, sn) / denom;
            if (ts < 0 || ts > best) continue;
            const float along = Vec2::Dot(o + d * ts - a0, dir);
            if (along < 0 || along > len) continue;
            best = ts;
            bestNormal = sn;
            hit = true;
        }
    }
    if (!hit) return false;
    out.fraction = best;
    out.normal = ToB2(bestNormal);
    return true;
}

}  // namespace Engine
