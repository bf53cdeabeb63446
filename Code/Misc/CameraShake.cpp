#include "Code/Misc/CameraShake.h"

#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::CameraShake, "CameraShake");

void CameraShake::VisitFields(Engine::FieldVisitor& v) {
    Component::VisitFields(v);
    v("HitStrength", HitStrength);
    v("ExplosionStrength1", ExplosionStrength1);
    v("ExplosionStrength2", ExplosionStrength2);
}

void CameraShake::Awake() { instance_ = this; }

void CameraShake::Shake(Engine::Vec2 shakeStrength) {
    if (!Statics::IsShakingEnabled) return;
    Engine::Transform& t = transform();
    // The resting pose is where the camera stands when no shake of ours is running; a shake cut
    // short puts the camera back there before the next one starts.
    const bool wasShaking = IsShaking();
    Engine::Tweens::Kill(&t);
    if (wasShaking) {
        t.localPosition = restPosition;
        t.localRotation = restRotation;
    } else {
        restPosition = t.localPosition;
        restRotation = t.localRotation;
    }
    position =
        Engine::Tweens::Shake([&t] { return t.localPosition; }, [&t](Engine::Vec3 p) { t.localPosition = p; },
                              kDuration, Engine::Vec3{shakeStrength.x, shakeStrength.y, 0}, kVibrato, kRandomness, true)
            .SetTarget(&t)
            .SetLink(this);
    // The view turns only about its own axis: the x amplitude, in degrees.
    turn = Engine::Tweens::Shake([&t] { return t.localRotation; }, [&t](float r) { t.localRotation = r; }, kDuration,
                                 shakeStrength.x, kVibrato, kRandomness, true)
               .SetTarget(&t)
               .SetLink(this);
}

}  // namespace Code
