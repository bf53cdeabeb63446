// Locomotion of the fighter: balance, arm rotation, leg impulses, jumps and the kick.
#include <cmath>

#include "Code/Extensions/Delay.h"
#include "Code/Input/InputBase.h"
#include "Code/Stickman.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace Code {

using Engine::Vec2;

// One physics step: balance first, then either the player's input or the bot's flags. The bot's
// routines don't move the arms or walk themselves; isFighting and canMove are read here.
void Stickman::FixedUpdate() {
    if (isDead || !inited) return;
    if (canBalance && !WeakBalance) Balance();
    if (isPlayer) {
        if (InputBase* in = input.Get()) {
            if (in->IsGrabbing()) {
                Grab();
                if (in->HasWeaponCanBeGrabbed()) TryDistanceGrab(in->WeaponCanBeGrabbed());
            }
        }
        HandleRotateArms();
    } else {
        if (isFighting) RotateHandForward();
        if (canMove) Move_Bot();
    }
}

void Stickman::Balance() {
    if (BodyPart* t = Torso4()) t->Balance();
}

// Normally adds the other three torso parts to Torso4, which FixedUpdate has already balanced in
// this step. With WeakBalance FixedUpdate skips Torso4, so it is balanced here, while a rotate
// input is held.
void Stickman::HardBalance() {
    if (canBalance && !WeakBalance)
        for (BodyPart* t : {Torso1(), Torso2(), Torso3()})
            if (t) t->Balance();
    if (WeakBalance)
        if (BodyPart* t = Torso4()) t->Balance();
}

// Turning back pushes the forward legs against the fighter's right, turning forward pushes the
// back legs along it. The sign of moveForce carries into both pushes, and holding the floor
// doubles them. If both inputs are held, counter-clockwise wins.
void Stickman::HandleRotateArms() {
    InputBase* in = input.Get();
    if (!in) return;
    const Vec2 right = transform().Right();
    const float m = isGrabFloor ? moveForce * 2 : moveForce;
    if (in->RotateCounterClockwise()) {
        RotateHandBack();
        HardBalance();
        if (canBalance)
            for (BodyPart* leg : {LegForward1(), LegForward2()})
                if (leg) leg->AddForce(right * -m, Engine::ForceMode2D::Impulse);
    } else if (in->RotateClockwise()) {
        RotateHandForward();
        HardBalance();
        if (canBalance)
            for (BodyPart* leg : {LegBack1(), LegBack2()})
                if (leg) leg->AddForce(right * m, Engine::ForceMode2D::Impulse);
    } else {
        // Letting go drops the wind-up, so the next swing builds up from zero.
        armRotationAcceleration = 0;
    }
}

void Stickman::IncreaseAcceleration() {
    // The limit is tested before adding, so the value can pass it by part of one step: with a
    // limit of 50 and a delta of 4, 48 becomes 52 and stays. Absolute values let the same test
    // serve the negative deltas of a bot facing left.
    if (std::fabs(armRotationAcceleration) < std::fabs(accelerationMax)) armRotationAcceleration += accelerationDelta;
}

void Stickman::RotateHandBack() {
    IncreaseAcceleration();
    for (BodyPart* s : {Shoulder1(), Shoulder2()})
        if (s) s->AddRotation(armRotationAcceleration + ArmRotationSpeed);
}

void Stickman::RotateHandForward() {
    IncreaseAcceleration();
    for (BodyPart* s : {Shoulder1(), Shoulder2()})
        if (s) s->AddRotation(-ArmRotationSpeed - armRotationAcceleration);
    // Without a weapon armRotationFactor is 0 and the arms add no turn of their own. With a weapon
    // of mass 2 it is 2, so a speed of 5 turns them by -10.
    for (BodyPart* a : {Arm1(), Arm2()})
        if (a) a->AddRotation(armRotationFactor * -ArmRotationSpeed);
}

void Stickman::AddForce(float force) {
    for (auto& p : BodyParts)
        if (p) p->AddYForce(force);
}

// Hanging on to the floor replaces the normal jump and needs no ground check. Otherwise the legs
// must be grounded, and moveForce is halved for half a second.
void Stickman::Jump() {
    if (isGrabFloor) {
        OnHandJump();
        return;
    }
    if (!CheckGround()) return;
    AddForce(JumpForceByAngle());
    const float s = moveForce < 0 ? -1.f : 1.f;
    moveForce = s * MoveForce * 0.5f;
    subs.Add(Delay::For(0.5f, [this] {
        // The direction is read again because CheckPlayerSide_Bot may have turned the bot
        // meanwhile. With MoveForce 10, a jump to the left goes from -10 to -5, then back to -10,
        // or to 10 after a turn.
        const float now = moveForce < 0 ? -1.f : 1.f;
        moveForce = now * MoveForce;
    }));
}

void Stickman::OnHandJump() {
    // Just the first nine segments are pushed, so the order of BodyParts matters here.
    for (size_t i = 0; i < 9 && i < BodyParts.size(); ++i)
        if (BodyParts[i]) BodyParts[i]->AddYForce(JumpForce);
}

// Feeds JumpCurve the angle between the fighter's up and Torso4's up, from 0 for upright to 180
// for upside down; (0, 1) against (1, 0) gives 90.
float Stickman::JumpForceByAngle() {
    BodyPart* t = Torso4();
    if (!t) return JumpCurve.Evaluate(0);
    Vec2 a = transform().Up();
    Vec2 b = t->transform().Up();
    float lengths = a.Magnitude() * b.Magnitude();
    float angle = 0;
    if (lengths >= 1e-15f) {
        // Rounding can bring the quotient slightly above 1, for which acos returns NaN.
        float c = Engine::Clamp(Vec2::Dot(a, b) / lengths, -1.f, 1.f);
        angle = std::acos(c) * Engine::Rad2Deg;
    }
    return JumpCurve.Evaluate(angle);
}

bool Stickman::CheckGround() { return CheckGround(LegBack2()) || CheckGround(LegForward2()); }

// Ground means a collider near the foot, other than the leg's own, whose object has a Rigidbody2D
// moving slower than 1. A collider without a body on its own object doesn't count, and at most
// three hits are looked at.
bool Stickman::CheckGround(BodyPart* leg) {
    if (!leg) return false;
    jumpCheckColliders.fill(nullptr);
    constexpr float kProbeRadius = 0.07f;  // at the template's own size
    int n = Engine::Physics2D::OverlapCircle(leg->GroundCheckPoint(), kProbeRadius * bodyScale,
                                             jumpCheckColliders.data(), 3, Engine::LayerMask::DefaultRaycastLayers);
    for (int i = 0; i < n; ++i) {
        Engine::Collider2D* c = jumpCheckColliders[i];
        if (!c || c == leg->Collider()) continue;
        auto* body = c->gameObject()->GetComponent<Engine::Rigidbody2D>();
        if (body && body->velocity().SqrMagnitude() < 1) return true;
    }
    return false;
}

// The torso gets a fifth of the torque as a sideways impulse. With KickTorque 100 and a negative x
// scale, the leg gets -100, the torso -20, and 0.2 seconds later the leg gets 50 back.
void Stickman::Kick() {
    if (!canKick) return;
    BodyPart* thigh = LegForward1();
    float torque = transform().localScale.x < 0 ? -KickTorque : KickTorque;
    if (BodyPart* t = Torso1()) t->AddForce({torque / 5, 0}, Engine::ForceMode2D::Impulse);
    if (thigh) {
        // The limits come off so the leg can swing past its normal range; the delayed step below
        // restores them.
        thigh->DisableJointLimits();
        thigh->AddTorque(torque);
    }
    canKick = false;
    // The torque is captured by value, so the counter-torque opposes this kick even if the fighter
    // has turned since.
    subs.Add(Delay::For(0.2f, [this, torque] {
        if (BodyPart* t = LegForward1()) {
            t->AddTorque(-0.5f * torque);
            t->EnableJointLimits();
        }
    }));
    subs.Add(Delay::For(0.4f, [this] { canKick = true; }));
}

}  // namespace Code
