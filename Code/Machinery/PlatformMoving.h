#pragma once
// Platforms that glide back and forth: out over one unit of time (time × Speed) and back over
// the next, easing at both ends (smoothstep). PlatformMoving glides by `Distance` from where
// it started; PlatformMovingPoints glides between the current positions of two markers.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Rigidbody2D;

}

namespace Code {

// 3a² − 2a³ with a clamped to [0, 1].
float Smoothstep(float a);
// The blend of a back-and-forth glide at `time`: 0 at the start, 1 at the far end (time 1),
// 0 again at time 2, and so on.
float GlideBlend(float time);

class PlatformMoving : public Engine::Component {
public:
    Engine::Vec2 Distance{2, 0};
    Engine::Ref<Engine::Rigidbody2D> Platform;  // the one on this object when not set
    float Speed = 0.5f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    float Time() const { return time; }
    Engine::Vec2 InitPosition() const { return initPosition; }

private:
    float time = 0;
    Engine::Vec2 initPosition{};
};

class PlatformMovingPoints : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> A;  // the end markers
    Engine::Ref<Engine::GameObject> B;
    Engine::Ref<Engine::Rigidbody2D> Platform;  // the one on this object when not set
    float Speed = 0.5f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    float time = 0;
};

}  // namespace Code
