#pragma once
// Wings on the player's back: while jump is held they push with a steady force each frame and
// flap (their horizontal scale pulses), shedding feathers.
#include "Code/Skins/Inputable.h"
#include "engine/flow/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class Wings : public Inputable {
public:
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    Engine::Vec2 JumpForce{0, 300};
    Engine::Ref<Engine::ParticleSystem> Particles;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    bool IsFlapping() const { return animate; }

private:
    Engine::Routine Flap();

    bool animate = false;
};

}  // namespace Code
