#pragma once
// A jetpack on the player's back: thrusts along its own x axis while jump is held, burning fuel;
// a gauge of five dots goes dark as the tank empties, and an empty tank stays empty for the life.
#include "Code/Skins/Inputable.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

class Jetpack : public Inputable {
public:
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    Engine::Ref<Engine::Collider2D> Collider;
    Engine::Ref<Engine::ParticleSystem> Particles;
    float Force = 300;
    float FuelMax = 100;
    float FuelDelta = 1;
    Engine::Ref<Engine::AudioSourceComponent> Audio;
    Engine::Ref<Engine::SpriteRenderer> Dot1, Dot2, Dot3, Dot4, Dot5;
    Engine::Color Empty{0.2f, 0.2f, 0.2f, 1};

    void VisitFields(Engine::FieldVisitor& v) override;
    void Init(InputBase* input, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) override;
    void FixedUpdate() override;

    float Fuel() const { return fuel; }
    bool IsEmpty() const { return isEmpty; }
    bool IsThrusting() const { return animate; }

private:
    void BurnFuel();

    bool animate = false;
    bool isEmpty = true;
    float fuel = 0;
};

}  // namespace Code
