#include "engine/physics/MoveRequest.h"

#include "engine/physics/PhysicsInternal.h"

namespace Engine {

using namespace PhysicsDetail;

void MoveRequest::Apply(b2Body* b, float dt, const b2Vec2& g, bool turnAboutOrigin) {
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) {
        hasPosition_ = hasRotation_ = false;
        return;
    }
    const bool kinematic = b->GetType() == b2_kinematicBody;
    float angleNext = b->GetAngle();
    if (hasRotation_) {
        float cur = b->GetAngle();
        float d = DeltaAngle(cur * Rad2Deg, rotation_) * Deg2Rad;
        if (kinematic) savedAngularVelocity_ = b->GetAngularVelocity();
        else b->SetAngularDamping(0);
        restoreAngular_ = true;
        const float wOld = b->GetAngularVelocity();
        b->SetAngularVelocity(d / dt);
        angleNext = cur + d;
        // The body turns about its origin (the pivot it is authored around), not about its
        // centre of mass: the origin keeps its velocity while the body spins round it. The
        // tangent of the turn (not its chord) is used, as a joint at the pivot would see it;
        // the fighters' arm swing is tuned on this. A held body turns about its centre of
        // mass and keeps its momentum.
        if (!hasPosition_ && turnAboutOrigin) {
            const b2Vec2 r = b->GetPosition() - b->GetWorldCenter();
            const float wNew = d / dt;
            b->SetLinearVelocity(b->GetLinearVelocity() + (wOld - wNew) * b2Vec2(-r.y, r.x));
        }
    }
    if (hasPosition_) {
        // The body's origin lands on the target; Box2D moves the centre of mass.
        b2Vec2 centerNext = ToB2(position_) + b2Mul(b2Rot(angleNext), b->GetLocalCenter());
        b2Vec2 v = (1.f / dt) * (centerNext - b->GetWorldCenter());
        if (kinematic) {
            savedVelocity_ = FromB2(b->GetLinearVelocity());
        } else {
            v -= (dt * b->GetGravityScale()) * g;  // gravity's share of this step
            b->SetLinearDamping(0);
        }
        restoreLinear_ = true;
        b->SetLinearVelocity(v);
    }
    hasPosition_ = hasRotation_ = false;
    b->SetAwake(true);
}

void MoveRequest::Finish(b2Body* b, float drag, float angularDrag) {
    queued_ = false;
    if (b) {
        const bool kinematic = b->GetType() == b2_kinematicBody;
        if (restoreAngular_) {
            if (kinematic) b->SetAngularVelocity(savedAngularVelocity_);
            else b->SetAngularDamping(angularDrag);
        }
        if (restoreLinear_) {
            if (kinematic) b->SetLinearVelocity(ToB2(savedVelocity_));
            else b->SetLinearDamping(drag);
        }
    }
    restoreAngular_ = restoreLinear_ = false;
}

}  // namespace Engine
