#pragma once
// The spinning star of the first levels that marks where to go (over the weapon to take). It is
// a trigger weapons pass without a sound; the player reaching it has learned the way, so it goes.
#include "engine/core/Component.h"

namespace Engine {
class Collider2D;
}

namespace Code {

class TutorShuriken : public Engine::Component {
public:
    float SpinSpeed = 180;  // degrees per second

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider2D* other) override;

    Engine::Collider2D* Collider() const { return collider; }

private:
    Engine::Collider2D* collider = nullptr;
};

}  // namespace Code
