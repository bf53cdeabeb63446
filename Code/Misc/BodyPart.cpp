/*
 * Passes hits on a segment to its fighter and turns the returned health into visible damage, and
 * offers calls to push, turn, loosen and strip the segment. Damage leads to DamageRepresentation,
 * which may cut the joint and queues reddening that Update plays out; Update rests while that
 * queue is empty. Awake has to run first, since it finds the joints and stores the angle that
 * BodyPart's Balance method turns back to. The Balance component is separate and works only on two
 * bodies.
 */
#include "Code/Misc/BodyPart.h"

#include <cmath>
#include <optional>

#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Code {

using Engine::Vec2;

void BodyPart::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("ConnectedParts", ConnectedParts);
    v("TearOffChance", TearOffChance, Engine::FloatRange{0, 1});
    v("DamageFactor", DamageFactor);
    v("BloodFountainRotation", BloodFountainRotation);
    v("Decals", Decals);
    v("SpiteRenderers", SpiteRenderers);
    v("MaxTurn", MaxTurn);
}

void BodyPart::Awake() {
    // The starting angle as drawn in the world: segments nest, and a mirrored fighter's segments
    // turn the other way, so the local angle alone would not be the upright pose.
    float r = std::fmod(transform().Rotation(), 360.f);
    // fmod keeps the sign, so -90 comes out as -90 and is stored as 270.
    initRotation = r < 0 ? r + 360.f : r;
    hingeJoint = GetComponent<Engine::HingeJoint2D>();
    joint = GetComponent<Engine::Joint2D>();
    collider_ = GetComponent<Engine::Collider2D>();
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
    reddening.reserve(16);
    Rest(HookUpdate);  // until a hit reddens it
}

void BodyPart::OnDestroy() { damageSubject.Dispose(); }

void BodyPart::ReportTo(Stickman* fighter) { fighter_ = fighter; }

// DamageFactor only opens or shuts the gate here and does not scale the damage. Observers get the
// damage as passed in, even when there is no fighter or it returns no health ratio.
void BodyPart::Damage(float damage) {
    if (DamageFactor <= 0) return;
    if (Stickman* fighter = fighter_.Get())
        if (std::optional<float> healthRatio = fighter->Damage(this, damage)) DamageRepresentation(*healthRatio);
    damageSubject.Publish(damage);
}

void BodyPart::DamageRepresentation(float healthRatio) {
    if (healthRatio == 0 && !isTearedOff_) {
        float roll = Engine::Random::Value();
        if (roll < TearOffChance && joint) {
            isTearedOff_ = true;
            // Must come before the joint is destroyed and its reference reset, because
            // BloodFountain reads the neighbour and the anchor from it.
            BloodFountain();
            GetScene()->Destroy(joint.Get());
            joint.Reset();
            hingeJoint.Reset();
            if (auto* sp = SoundPlayer::Instance()) sp->PlayCrunch();
        }
    }
    if (healthRatio < 1) {
        reddening.push_back(1 - healthRatio);
        Resume(HookUpdate);
    }
}

// Hangs the fountain on the neighbour, not on the segment that comes off, at the joint's anchor on
// that neighbour. If the joint, pool, neighbour or fountain is missing it just returns, and the
// tearing goes on.
void BodyPart::BloodFountain() {
    Engine::Joint2D* j = joint.Get();
    if (!j) return;
    auto* pool = BloodFountainPool::Instance();
    Engine::Rigidbody2D* neighbour = j->connectedBody();
    if (!pool || !neighbour) return;
    Engine::Transform* fountain = pool->Play();
    if (!fountain) return;
    fountain->SetParent(&neighbour->transform(), false);
    Engine::Vec2 a = j->connectedAnchor();
    fountain->localPosition = {a.x, a.y, 0};
    fountain->localRotation = BloodFountainRotation;
    fountain->localScale = {1, 1, 1};
}

void BodyPart::Update() {
    if (reddening.empty()) return;
    const float dt = Engine::Time::DeltaTime();
    // Two live entries at a frame of 0.02 s shift the colours by 0.04; an entry of 0.25, from a
    // health ratio of 0.75, adds up to about 0.25 over its life.
    const float step = dt * static_cast<float>(reddening.size());
    for (auto& sprite : SpiteRenderers) {
        if (!sprite) continue;
        Engine::Color c = sprite->color;
        sprite->color = {c.r + step, c.g - step, c.b - step, c.a};
    }
    for (float& left : reddening) left -= dt;
    std::erase_if(reddening, [](float left) { return left <= 0; });
    if (reddening.empty()) Rest(HookUpdate);
}

void BodyPart::AddForce(Vec2 force, Engine::ForceMode2D mode) {
    if (Rigidbody) Rigidbody->AddForce(force * 0.5f, mode);
    for (auto& p : ConnectedParts)
        if (p && p->Rigidbody) p->Rigidbody->AddForce(force, mode);
}

void BodyPart::AddYForce(float force) {
    if (Rigidbody) Rigidbody->AddForce({0, force}, Engine::ForceMode2D::Impulse);
}

void BodyPart::AddRotation(float rotation) {
    // A turn by nothing asks for nothing: a move request would hold the segment still for a
    // step (an unarmed fighter's forearms would stiffen on every forward swing).
    if (rotation == 0) return;
    // With MaxTurn at 20, a request of -50 becomes -20.
    if (MaxTurn > 0) rotation = Engine::Clamp(rotation, -MaxTurn, MaxTurn);
    if (Rigidbody) Rigidbody->MoveRotation(Rigidbody->rotation() + rotation);
}

void BodyPart::AddTorque(float torque) {
    if (Rigidbody) Rigidbody->AddTorque(torque, Engine::ForceMode2D::Impulse);
}

void BodyPart::Balance() {
    if (Rigidbody) Rigidbody->MoveRotation(initRotation);
}

void BodyPart::EnableJointLimits() {
    if (hingeJoint) hingeJoint->SetUseLimits(true);
}
void BodyPart::DisableJointLimits() {
    if (hingeJoint) hingeJoint->SetUseLimits(false);
}

void BodyPart::DeadJointLimits() {
    if (hingeJoint) hingeJoint->SetLimits(-20, 20);
}

void BodyPart::RevertJointLimits() {
    if (!hingeJoint) return;
    hingeJoint->SetLimits(-hingeJoint->lowerAngle(), -hingeJoint->upperAngle());
}

// Each call divides the mass again: 5 becomes 1, and a second call would make it 0.2.
void BodyPart::DeadMass() {
    isDead_ = true;
    if (Rigidbody) Rigidbody->SetMass(Rigidbody->mass() / 5);
}

void BodyPart::RemovePhysics() {
    Engine::Scene* s = GetScene();
    if (joint) s->Destroy(joint.Get());
    // Both references can name the same component, since a hinge is also a joint; the comparison
    // keeps it from being destroyed twice.
    if (hingeJoint && hingeJoint.Get() != joint.Get()) s->Destroy(hingeJoint.Get());
    if (collider_) s->Destroy(collider_.Get());
    if (Rigidbody) s->Destroy(Rigidbody.Get());
    s->Destroy(this);
}

Vec2 BodyPart::Position() const { return Rigidbody ? Rigidbody->position() : transform().Position(); }

Vec2 BodyPart::GroundCheckPoint() const { return Position() + transform().Right() * groundCheckDistance; }

void Balance::VisitFields(Engine::FieldVisitor& v) {
    v("ConnectedRigidbody", ConnectedRigidbody);
    v("Rigidbody", Rigidbody);
}

void Balance::Start() {
    // A connected body at 90 and an own body at 30 store 60; when the connected body reaches 100,
    // FixedUpdate asks for 40.
    if (ConnectedRigidbody && Rigidbody) rotation = ConnectedRigidbody->rotation() - Rigidbody->rotation();
}

void Balance::FixedUpdate() {
    if (ConnectedRigidbody && Rigidbody) Rigidbody->MoveRotation(ConnectedRigidbody->rotation() - rotation);
}

BRAWLICK_REGISTER_COMPONENT(BodyPart, "BodyPart");
BRAWLICK_REGISTER_COMPONENT(Balance, "Balance");

}  // namespace Code
