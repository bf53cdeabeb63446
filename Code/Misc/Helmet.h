#pragma once
// Headgear with its own body: while worn the head counts as armour; knocked loose it is pulled
// back while close and lost for good once it strays too far.
#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

class BodyPart;

class Helmet : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    Engine::Ref<Engine::Collider2D> ArmorCollider;
    Engine::Ref<Engine::Collider2D> HatCollider;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override { droppedSubject.Dispose(); }

    void SetHead(BodyPart* head, bool isPlayer);
    void IgnoreCollision(Engine::Collider2D* collider);
    void RemovePhysics();
    Engine::EventStream<Engine::Empty>& ObserveDrop() { return droppedSubject; }
    bool IsWore() const { return isWore; }
    bool IsLost() const { return isLost; }

private:
    Engine::Routine Check();

    Engine::EventStream<Engine::Empty> droppedSubject;
    Engine::Ref<Engine::Rigidbody2D> headRigidbody;
    std::string initHeadTag;
    bool isWore = false;
    bool isLost = false;
};

}  // namespace Code
