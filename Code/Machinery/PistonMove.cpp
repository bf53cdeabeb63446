/*
 * Advances a body by an offset worked out once in Start, so turning the object later does not bend
 * its path. The gate is asked again on each physics step.
 */
#include "Code/Machinery/PistonMove.h"

#include "Code/GameBase.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void PistonMove::VisitFields(Engine::FieldVisitor& v) {
    v("Game", Game);
    v("Rigidbody", Rigidbody);
    v("Speed", Speed, Engine::FloatRange{-1, 1});
    v("MaxDistance", MaxDistance);
}

void PistonMove::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void PistonMove::Start() {
    gate.Bind(*this, Game);
    // The offset takes the sign of the x scale: at scale -1, a Speed of 0.01 becomes -0.01.
    const float facing = transform().LossyScale().x >= 0 ? 1.f : -1.f;
    move = transform().Right() * (Speed * facing);
}

void PistonMove::FixedUpdate() {
    if (!Rigidbody || !gate.IsFightOn()) return;
    Rigidbody->MovePosition(Rigidbody->position() + move);
    if (Rigidbody->transform().localPosition.x > MaxDistance) GetScene()->Destroy(this);
}

BRAWLICK_REGISTER_COMPONENT(PistonMove, "PistonMove");

}  // namespace Code
