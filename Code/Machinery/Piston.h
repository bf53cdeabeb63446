#pragma once
// A punching block: anything entering (or staying in) the trigger in front of it sets off one
// punch, 1.7 of its own lengths forward in 0.25 s, and a slower return in 0.75 s. It re-arms
// only once it is back, so a fighter standing in front is punched again and again, one punch
// at a time.
#include "Code/Machinery/BodyGlide.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Code {

class Piston : public Engine::Component {
public:
    static constexpr float kPushReach = 1.7f;
    static constexpr float kPushSeconds = 0.25f;
    static constexpr float kReturnSeconds = 0.75f;

    Engine::Ref<Engine::Rigidbody2D> Rigidbody;  // the block; the one on this object when not set
    Engine::Ref<Engine::Collider2D> Collider;    // the block's solid face, which fighters' arms ignore

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider2D* other) override;
    void OnTriggerStay(Engine::Collider2D* other) override { OnTriggerEnter(other); }

    bool IsPushing() const { return isPushing; }
    int PushCount() const { return pushCount; }
    Engine::Vec2 PushPosition() const { return pushPosition; }
    Engine::Vec2 StartPosition() const { return startPosition; }

private:
    Engine::Vec2 startPosition{}, pushPosition{};
    bool isPushing = false;
    bool returning = false;
    int pushCount = 0;
    BodyGlide glide;
};

}  // namespace Code
