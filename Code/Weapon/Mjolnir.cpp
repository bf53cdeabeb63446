/*
 * Adds a pull towards the remembered player's arm in each physics step in which IsReturning holds;
 * being picked up by the player sets that memory, through Init.
 */
#include "Code/Weapon/Mjolnir.h"

#include "Code/Input/InputBase.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code {

void Mjolnir::VisitFields(Engine::FieldVisitor& v) {
    Weapon::VisitFields(v);
    v("Speed", Speed);
}

void Mjolnir::Init(Stickman* owner) {
    if (!owner) return;
    player = owner;
    isInited = true;
}

bool Mjolnir::IsReturning() const {
    if (!isInited || IsGrabbed() || !Rigidbody) return false;
    const Stickman* owner = player.Get();
    // FixedUpdate uses player and Arm1 without checks of its own and relies on these.
    if (!owner || owner->IsDead() || !owner->Arm1()) return false;
    const InputBase* input = owner->Input();
    return input && input->IsGrabbing() && owner->CanGrab();
}

void Mjolnir::FixedUpdate() {
    if (!IsReturning()) return;
    const Engine::Vec2 toArm = player->Arm1()->Rigidbody->position() - Rigidbody->position();
    const float length = toArm.Magnitude();
    // The pull is equally strong at any distance; the test avoids dividing by zero when the hammer
    // is exactly at the arm.
    const Engine::Vec2 direction = length > 0 ? toArm / length : Engine::Vec2{};
    Rigidbody->AddForce(direction * Speed, Engine::ForceMode2D::Force);
}

BRAWLICK_REGISTER_COMPONENT(Mjolnir, "Mjolnir");

}  // namespace Code
