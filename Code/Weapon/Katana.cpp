#include "Code/Weapon/Katana.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Katana::VisitFields(Engine::FieldVisitor& v) {
    Weapon::VisitFields(v);
    v("ScabbardMoveCurve", ScabbardMoveCurve);
    v("ScabbardCollider", ScabbardCollider);
    v("ScabbardPullOutX", ScabbardPullOutX);
    v("ScabbardSpeedFactor", ScabbardSpeedFactor);
}

void Katana::Awake() {
    Weapon::Awake();
    // Sheathed, the scabbard is only a drawing on the blade; it gets a collider when it falls off.
    if (ScabbardCollider && !isPulledOut) ScabbardCollider->SetEnabled(false);
}

void Katana::EnablePhysics(int spriteLayer) {
    Weapon::EnablePhysics(spriteLayer);
    PullOut();
}

void Katana::PullOut() {
    if (pullingOut || !ScabbardCollider) return;
    pullingOut = true;
    Resume(HookUpdate);
    const Engine::Transform& scabbard = ScabbardCollider->transform();
    scabbardX = scabbard.localPosition.x;
    scabbardRotation = 0;
}

void Katana::Update() {
    Weapon::Update();
    if (pullingOut && !isPulledOut) StepPullOut(Engine::Time::DeltaTime());
}

void Katana::StepPullOut(float dt) {
    if (!ScabbardCollider) return;
    // The scabbard slides as fast as the blade moves: a katana held still stays sheathed.
    const float speed = (Rigidbody ? Rigidbody->velocity().Magnitude() : 0.f) * ScabbardSpeedFactor;
    scabbardX += speed * dt;
    scabbardRotation += 2 * speed * dt;
    if (scabbardX >= ScabbardPullOutX) {
        DropScabbard();
        return;
    }
    Engine::Transform& scabbard = ScabbardCollider->transform();
    scabbard.localPosition = {scabbardX, ScabbardMoveCurve.Evaluate(scabbardX), 0};
    scabbard.localRotation = scabbardRotation;
}

void Katana::DropScabbard() {
    isPulledOut = true;
    Engine::GameObject* scabbard = ScabbardCollider->gameObject();
    scabbard->transform.SetParent(nullptr, true);
    // The sheath never cuts and never catches on the blade it just left.
    for (Engine::Collider2D* c : ColliderList()) Engine::Physics2D::IgnoreCollision(c, ScabbardCollider.Get(), true);
    auto* body = scabbard->AddComponent<Engine::Rigidbody2D>();
    body->SetMass(0.1f);
    if (Rigidbody) {
        body->SetVelocity(Rigidbody->velocity());
        body->SetAngularVelocity(Rigidbody->angularVelocity() / 2);
    }
    ScabbardCollider->SetEnabled(true);
}

BRAWLICK_REGISTER_COMPONENT(Katana, "Katana");

}  // namespace Code
