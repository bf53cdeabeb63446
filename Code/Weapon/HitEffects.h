#pragma once
// What a hit leaves behind: blood bursts, sprays and stains, hit crosses, critical labels,
// sparks, the hit sounds and the camera's jolt. Weapons and hurting scenery describe a hit once
// and ask for its effects by name; every pool and the sound player decide for themselves whether
// the player's settings allow them, and a scene without one of them simply shows less.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Code {

class HitEffects {
public:
    // A hit at `point` whose relative velocity was `relativeVelocity`.
    HitEffects(Engine::Vec2 point, Engine::Vec2 relativeVelocity);

    // Stains are cast from the hit point along `flight` (the striker's own velocity) onto the
    // surfaces of `surfaceMask`. Without this call a hit leaves no stain.
    HitEffects& StainAlong(Engine::Vec2 flight, int surfaceMask);

    Engine::Vec2 Point() const { return point_; }
    // Volume of a hit sound: full for hard hits, proportionally quieter below.
    float Volume() const;

    // Blood sprayed back along the blow.
    void Spray() const;
    // A blood stain on the first surface behind the hit, if there is one within reach.
    void Stain() const;
    // Spray, stain and the gore sound.
    void Gore() const;
    // Spray, stain and the crunch sound.
    void Crunch() const;
    // Spray and the bonk sound (no stain).
    void Bonk() const;
    // The blood burst and the hit cross every hit on a body shows.
    void Wound() const;
    // The critical-hit label.
    void CritMark() const;
    void Sparks() const;
    void BodyHitSound() const;
    void MetalSound(float volume) const;
    void WoodSound(float volume) const;
    // The camera's jolt.
    static void Shake();
    // Sets off explosive scenery where it stands.
    static void Explode(Engine::GameObject* bomb);

private:
    Engine::Vec2 point_;
    Engine::Vec2 relativeVelocity_;
    Engine::Vec2 stainDirection_{};
    int stainMask_ = 0;
};

}  // namespace Code
