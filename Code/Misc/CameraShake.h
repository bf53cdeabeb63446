#pragma once
// The short jolt of the view that hits and explosions give: a 0.3 s fading shake of the
// camera's local position and turn. A new shake replaces a running one (it starts again from
// the camera's resting pose, so shakes never add up or leave the camera off its place), and
// nothing happens while shaking is switched off (Statics::IsShakingEnabled).
//
// Instance is the last CameraShake that woke (one per scene, on the camera).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Code {

class CameraShake : public Engine::Component {
public:
    static constexpr float kDuration = 0.3f;
    static constexpr int kVibrato = 10;
    static constexpr float kRandomness = 90;

    Engine::Vec2 HitStrength{0.03f, 0.03f};
    Engine::Vec2 ExplosionStrength1{0.2f, 0.2f};
    Engine::Vec2 ExplosionStrength2{0.1f, 0.1f};

    static CameraShake* Instance() { return instance_.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;

    void HitShake() { Shake(HitStrength); }
    void ExplosionShake() { Shake(ExplosionStrength1); }
    void ExplosionMediumShake() { Shake(ExplosionStrength2); }
    // x and y amplitude: world units for the position, degrees for the turn.
    void Shake(Engine::Vec2 shakeStrength);

    bool IsShaking() const { return position.IsActive() || turn.IsActive(); }

private:
    static inline Engine::Ref<CameraShake> instance_;
    Engine::Tween position;
    Engine::Tween turn;
    Engine::Vec3 restPosition{};
    float restRotation = 0;
};

}  // namespace Code
