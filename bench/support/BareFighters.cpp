// The fighters' per-step body work on a bare copy. Included once by the benchmarks that use it
// (see BareCopy.cpp for why it is not compiled on its own).
#include "bench/support/BareFighters.h"

#include <cmath>

#include "Code/Misc/BodyPart.h"
#include "Code/Skins/Kolobok.h"
#include "Code/Skins/Squid.h"
#include "Code/Stickman.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"

namespace BenchSupport {

namespace {

b2Body* BareBody(const BareCopy& copy, const Code::BodyPart* part) {
    if (!part || !part->Rigidbody) return nullptr;
    return copy.Map(part->Rigidbody->BodyIfCreated());
}

}  // namespace

void BareFighters::Build(Engine::Scene& scene, const BareCopy& copy, FighterWork work) {
    work_ = work;
    fighters_.clear();
    for (Code::Stickman* s : scene.FindAll<Code::Stickman>()) {
        if (s->IsDead()) continue;
        Fighter f;
        const auto* ball = dynamic_cast<const Code::Kolobok*>(s);
        // The lowest torso segment is balanced by every fighter that can balance; the ball
        // turns itself instead.
        Code::BodyPart* t4 = ball ? s->Torso1() : s->Torso4();
        if (!ball && (!s->CanBalance() || s->WeakBalance)) continue;
        if (!t4) continue;
        b2Body* torso = BareBody(copy, t4);
        if (!torso) continue;
        f.torso = {torso, t4->InitRotation(), ball != nullptr, torso->GetAngularDamping()};
        f.rolls = ball != nullptr;
        f.spinPerAcceleration = ball ? ball->MoveRotaion : 0;
        if (work == FighterWork::WalkClockwise) {
            if (!ball)
                for (Code::BodyPart* p : {s->Torso1(), s->Torso2(), s->Torso3()})
                    if (b2Body* b = BareBody(copy, p))
                        f.upright.push_back({b, p->InitRotation(), false, b->GetAngularDamping()});
            for (Code::BodyPart* p : {s->Shoulder1(), s->Shoulder2()})
                if (b2Body* b = BareBody(copy, p)) f.shoulders.push_back({b, 0, true, b->GetAngularDamping()});
            for (Code::BodyPart* p : {s->Arm1(), s->Arm2()})
                if (b2Body* b = BareBody(copy, p)) f.arms.push_back({b, 0, true, b->GetAngularDamping()});
            // Four arms turn together.
            if (const auto* squid = dynamic_cast<const Code::Squid*>(s)) {
                for (Code::BodyPart* p : {squid->Shoulder3(), squid->Shoulder4()})
                    if (b2Body* b = BareBody(copy, p)) f.shoulders.push_back({b, 0, true, b->GetAngularDamping()});
                for (Code::BodyPart* p : {squid->Arm3(), squid->Arm4()})
                    if (b2Body* b = BareBody(copy, p)) f.arms.push_back({b, 0, true, b->GetAngularDamping()});
            }
            // A leg impulse pushes the segment at half strength and its connected parts fully.
            const Engine::Vec2 right = s->transform().Right();
            const float m = s->IsGrabFloor() ? s->CurrentMoveForce() * 2 : s->CurrentMoveForce();
            const b2Vec2 force(right.x * m, right.y * m);
            if (ball) f.pushes.push_back({torso, 0.5f * force});
            for (Code::BodyPart* leg : {s->LegBack1(), s->LegBack2()}) {
                if (ball) break;
                if (!leg) continue;
                if (b2Body* b = BareBody(copy, leg)) f.pushes.push_back({b, 0.5f * force});
                for (auto& c : leg->ConnectedParts)
                    if (b2Body* b = BareBody(copy, c.Get())) f.pushes.push_back({b, force});
            }
            f.acceleration = s->ArmRotationAcceleration();
            f.accelerationDelta = s->Sign();
            f.accelerationMax = s->AccelerationMax();
            f.armSpeed = s->ArmRotationSpeed;
            f.armFactor = s->ArmRotationFactor();
        }
        fighters_.push_back(std::move(f));
    }
}

std::vector<b2Body*> BareFighters::Torsos() const {
    std::vector<b2Body*> out;
    for (const Fighter& f : fighters_) out.push_back(f.torso.body);
    return out;
}

// As the engine turns a move-rotation request into this step's motion: the angular velocity that
// reaches the target in one step, damping off for the step, and the body turning about its
// origin rather than its centre of mass (the origin keeps its velocity: the centre of mass gets
// the change of spin times its lever, the turn's tangent). The benchmarks check that this stays
// in step with the engine (see LockstepCheck).
void BareFighters::TurnNow(const Turn& t, float dt) {
    b2Body* b = t.body;
    if (!b->IsEnabled() || b->GetType() != b2_dynamicBody) return;
    const float cur = b->GetAngle();
    const float target = t.relative ? cur * Engine::Rad2Deg + t.degrees : t.degrees;
    const float d = Engine::DeltaAngle(cur * Engine::Rad2Deg, target) * Engine::Deg2Rad;
    b->SetAngularDamping(0);
    const float wOld = b->GetAngularVelocity();
    const float wNew = d / dt;
    b->SetAngularVelocity(wNew);
    const b2Vec2 r = b->GetPosition() - b->GetWorldCenter();
    b->SetLinearVelocity(b->GetLinearVelocity() + (wOld - wNew) * b2Vec2(-r.y, r.x));
    b->SetAwake(true);
    turned_.push_back(&t);
}

void BareFighters::BeforeStep(float dt) {
    turned_.clear();
    for (Fighter& f : fighters_) {
        if (work_ == FighterWork::WalkClockwise) {
            // Impulses land at once; the turns are made into velocities just before the step.
            for (const Push& p : f.pushes) p.body->ApplyLinearImpulseToCenter(p.impulse, true);
            if (std::fabs(f.acceleration) < std::fabs(f.accelerationMax)) f.acceleration += f.accelerationDelta;
            for (Turn& s : f.shoulders) s.degrees = -f.armSpeed - f.acceleration;
            for (Turn& a : f.arms) a.degrees = f.armFactor * -f.armSpeed;
            if (f.rolls) f.torso.degrees = -10 - f.acceleration * f.spinPerAcceleration;
        }
        TurnNow(f.torso, dt);
        for (const Turn& t : f.upright) TurnNow(t, dt);
        for (const Turn& t : f.shoulders) TurnNow(t, dt);
        for (const Turn& t : f.arms) TurnNow(t, dt);
    }
}

void BareFighters::AfterStep() {
    for (const Turn* t : turned_) t->body->SetAngularDamping(t->damping);
}

}  // namespace BenchSupport
