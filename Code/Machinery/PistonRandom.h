#pragma once
// A piston on a random beat: every 1.3 to 4 s (counted from one push to the next) it pushes its
// body along its own y axis and brings it back in 0.75 s. A sharp one pushes 1.5 in 0.25 s,
// a heavy one 2 in 0.5 s.
#include "Code/Machinery/BodyGlide.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Rigidbody2D;
}

namespace Code {

class PistonRandom : public Engine::Component {
public:
    static constexpr float kMinWait = 1.3f;
    static constexpr float kMaxWait = 4.f;
    static constexpr float kReturnSeconds = 0.75f;

    Engine::Ref<Engine::Rigidbody2D> Rigidbody;  // the one on this object when not set
    bool IsSharply = false;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    int PushCount() const { return pushCount; }
    Engine::Vec2 PushPosition() const { return pushPosition; }
    float PushTime() const { return pushTime; }

private:
    Engine::Vec2 startPosition{}, pushPosition{};
    float pushTime = 0.5f, pushDistance = 2;
    float untilNextPush = 0;
    bool returning = false;
    int pushCount = 0;
    BodyGlide glide;
};

}  // namespace Code
