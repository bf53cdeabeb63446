/*
 * Adapts the standard fighter to a body whose segment 0 is the ball. InitBody sets up collisions,
 * damage and joints, and HandleRotateArms turns the rotate inputs into both an arm swing and a
 * roll. The ground test is made around the ball and relies on the colliders list that InitBody
 * extends.
 */
#include "Code/Skins/Kolobok.h"

#include <algorithm>

#include "Code/Input/InputBase.h"
#include "Code/Misc/Helmet.h"
#include "Code/Weapon/Fist.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Kolobok::VisitFields(Engine::FieldVisitor& v) {
    Stickman::VisitFields(v);
    v("MoveRotaion", MoveRotaion);
    v("Spikes", Spikes);
}

Engine::Vec2 Kolobok::PhysicsPosition() const {
    BodyPart* ball = Part(0);
    return ball ? ball->Position() : transform().Position();
}

void Kolobok::InitBody() {
    groundColliders.fill(nullptr);
    // Spikes must be in colliders, because CheckGround uses that list to tell the fighter's own
    // parts from the ground.
    for (auto& spike : Spikes)
        if (spike) colliders.push_back(spike.Get());
    for (BodyPart* hand : Hands())
        if (hand && hand->Collider()) IgnoreCollision(hand->Collider(), true);
    for (auto& p : BodyParts) {
        if (!p) continue;
        BodyPart* part = p.Get();
        // The part is captured by value, so that Damage learns which segment was hit.
        subs.Add(part->ObserveDamage().Subscribe([this, part](const float& d) { Damage(part, d); }));
    }
    if (sign < 0)
        for (BodyPart* arm : {Arm1(), Arm2()})
            if (arm) arm->RevertJointLimits();
    canKick = false;
}

void Kolobok::HandleRotateArms() {
    InputBase* in = input.Get();
    BodyPart* ball = Part(0);
    if (!in || !ball) return;
    const Engine::Vec2 right = transform().Right();
    if (in->RotateCounterClockwise()) {
        RotateHandBack();
        ball->AddForce(right * -moveForce, Engine::ForceMode2D::Impulse);
        // The spin grows with the arm acceleration: at 50 and a MoveRotaion of 0.1 it is 50 x 0.1
        // + 10 = 15, and the clockwise branch gives -15.
        ball->AddRotation(armRotationAcceleration * MoveRotaion + 10);
    } else if (in->RotateClockwise()) {
        RotateHandForward();
        ball->AddForce(right * moveForce, Engine::ForceMode2D::Impulse);
        ball->AddRotation(-10 - armRotationAcceleration * MoveRotaion);
    } else {
        // Released arms lose their acceleration, so the next press starts again without the extra
        // spin.
        armRotationAcceleration = 0;
    }
}

// Looks at up to 15 colliders within 0.5 of the ball. One that is not the fighter's own counts as
// ground if its object has a rigid body moving slower than 1; a collider without a body on the
// same object is passed over.
bool Kolobok::CheckGround() {
    groundColliders.fill(nullptr);
    const int n =
        Engine::Physics2D::OverlapCircle(PhysicsPosition(), 0.5f, groundColliders.data(), int(groundColliders.size()),
                                         Engine::LayerMask::DefaultRaycastLayers);
    for (int i = 0; i < n; ++i) {
        Engine::Collider2D* c = groundColliders[size_t(i)];
        if (!c || std::find(colliders.begin(), colliders.end(), c) != colliders.end()) continue;
        auto* body = c->gameObject()->GetComponent<Engine::Rigidbody2D>();
        if (body && body->velocity().SqrMagnitude() < 1) return true;
    }
    return false;
}

void Kolobok::DestroyFists() {
    // Removes the Fist component and leaves the arm that carried it in place.
    for (BodyPart* p : {Arm1(), Arm2()})
        if (p)
            if (auto* f = p->GetComponent<Fist>()) GetScene()->Destroy(f);
}

BRAWLICK_REGISTER_COMPONENT(Kolobok, "Kolobok");

}  // namespace Code
