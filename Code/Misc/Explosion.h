#pragma once
// A blast that grows over a few physics steps. Each step while the component is enabled the
// radius grows by ExplosionRate and the impulse decays by 0.7; every collider on Layers inside
// the radius (the first 30 found) is acted on:
//   - a fighter's segment (BodyPart) is pushed outwards and damaged by closeness, 10 / distance;
//   - any other rigid body is pushed outwards, and one tagged "Bomb" goes off in turn through
//     the explosion pool.
// A segment inside the blast is hit again in every later step of the same blast. Once the
// radius has reached the blast's size the component disables itself; the object stays where it
// is (a pooled blast waits there for its next use).
//
// Explode(radius) also plays the blast visual, jolts the camera and picks the object's size and
// sound by radius. The lightning and firework blasts push and hurt without visual or sound.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class Explosion : public Engine::Component {
public:
    static constexpr int kMaxColliders = 30;
    static constexpr float kForceDecay = 0.7f;
    static constexpr float kDamage = 10;
    // Closer than this counts as the centre: no push direction, and the damage of this distance.
    static constexpr float kCentre = 0.00001f;

    // The blast visual (with the particle systems below it), played by sized blasts.
    Engine::Ref<Engine::ParticleSystem> Particle;
    float InitExplosionForce = 10;
    float ExplosionRate = 0.5f;
    // Layers the blast reaches (bit n = layer n); by default every layer but "ignore raycast".
    int Layers = Engine::LayerMask::DefaultRaycastLayers;
    // Clips of large (radius 4 or more), medium (2 up to 4) and small blasts.
    std::string Sound1 = "explosion";
    std::string Sound2 = "explosion";
    std::string Sound3 = "explosion";

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;

    void Explode(float radius);
    void ExplodeLightning();
    void ExplodeFirework();

    float ExplosionSize() const { return explosionSize; }
    float ExplosionForce() const { return explosionForce; }
    float CurrentRadius() const { return currentRadius; }

private:
    void Begin(float size);
    void Impact(Engine::GameObject* target);

    float explosionSize = 0;
    float explosionForce = 0;
    float currentRadius = 0;
    std::array<Engine::Collider2D*, kMaxColliders> colliders{};
};

}  // namespace Code
