/*
 * SetHead ties the hat to a head, tags that head "Armor" and starts Check, which compares the two
 * bodies' positions every 0.1 s. Check keeps the tag in step with the distance, pulls the hat
 * back, and ends once the hat is lost or either body is gone. Disabling the component publishes
 * the drop to observers.
 */
#include "Code/Misc/Helmet.h"

#include "Code/Misc/BodyPart.h"
#include "Code/Misc/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Helmet::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("ArmorCollider", ArmorCollider);
    v("HatCollider", HatCollider);
}

void Helmet::SetHead(BodyPart* head, bool isPlayer) {
    if (!head || !Rigidbody) return;
    headRigidbody = head->Rigidbody;
    if (ArmorCollider) {
        if (head->Collider()) Engine::Physics2D::IgnoreCollision(ArmorCollider.Get(), head->Collider(), true);
        // Stays off while the hat is worn; Check switches it on when the hat is lost.
        ArmorCollider->SetEnabled(false);
    }
    Engine::GameObject* headObject = headRigidbody ? headRigidbody->gameObject() : head->gameObject();
    // Saved before the overwrite so that Check can give the head its own tag back.
    initHeadTag = headObject->tag;
    headObject->tag = "Armor";
    Rigidbody->SetCenterOfMass({0, -0.1f});
    if (isPlayer && HatCollider) HatCollider->gameObject()->layer = Layers::Player;
    if (HatCollider) HatCollider->Refilter();
    isWore = true;
    StartRoutine(Check());
}

Engine::Routine Helmet::Check() {
    for (;;) {
        co_await Engine::Wait::Seconds(0.1f);
        if (!headRigidbody || !Rigidbody) co_return;
        Engine::Vec2 d = headRigidbody->position() - Rigidbody->position();
        float d2 = d.SqrMagnitude();
        // Distances stay squared: 0.2 means about 0.45 units and the 0.3 below about 0.55. A hat
        // 0.5 away gives 0.25, so the head loses its armour tag but the pull goes on, with a force
        // of 500.
        bool worn = d2 < 0.2f;
        if (worn != isWore) {
            isWore = worn;
            headRigidbody->gameObject()->tag = worn ? "Armor" : initHeadTag;
        }
        // By now worn is false, so the head already has its own tag back before the routine ends
        // for good.
        if (d2 > 0.3f) {
            isLost = true;
            Rigidbody->SetCenterOfMass({0, 0});
            if (HatCollider) HatCollider->SetEnabled(false);
            if (ArmorCollider) ArmorCollider->SetEnabled(true);
            co_return;
        }
        Rigidbody->AddForce(d * 1000, Engine::ForceMode2D::Force);
    }
}

void Helmet::OnDisable() {
    // Published before the stream is disposed, so observers still hear of it.
    droppedSubject.Publish();
    droppedSubject.Dispose();
}

void Helmet::IgnoreCollision(Engine::Collider2D* collider) {
    if (!collider) return;
    if (ArmorCollider) Engine::Physics2D::IgnoreCollision(ArmorCollider.Get(), collider, true);
    if (HatCollider) Engine::Physics2D::IgnoreCollision(HatCollider.Get(), collider, true);
}

void Helmet::RemovePhysics() {
    Engine::Scene* s = GetScene();
    // The joint goes before the body it holds.
    if (auto* j = GetComponent<Engine::FixedJoint2D>()) s->Destroy(j);
    if (ArmorCollider) s->Destroy(ArmorCollider.Get());
    if (HatCollider) s->Destroy(HatCollider.Get());
    if (Rigidbody) s->Destroy(Rigidbody.Get());
}

BRAWLICK_REGISTER_COMPONENT(Helmet, "Helmet");

}  // namespace Code
