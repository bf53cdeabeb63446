/*
 * Maps the standard fighter's operations onto a body with four legs. Legs is the shared list from
 * which AllExceptHands, Limbs and InitBody build theirs, so a change to it reaches all three.
 */
#include "Code/Skins/Spikus.h"

#include "Code/Weapon/Fist.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace Code {

std::vector<BodyPart*> Spikus::Legs() const {
    return {LegBack1_1(),    LegBack1_2(),    LegBack2_1(),    LegBack2_2(),
            LegForward1_1(), LegForward1_2(), LegForward2_1(), LegForward2_2()};
}

std::vector<BodyPart*> Spikus::AllExceptHands() const {
    // The pelvis, Torso5, is listed here and not in Legs; adding it there would make it appear
    // twice in this result.
    std::vector<BodyPart*> out{Head(), Torso1(), Torso2(), Torso3(), Torso4(), Torso5()};
    for (BodyPart* leg : Legs()) out.push_back(leg);
    return out;
}

std::vector<BodyPart*> Spikus::Limbs() const {
    std::vector<BodyPart*> out = Legs();
    for (BodyPart* arm : {Shoulder1(), Arm1(), Shoulder2(), Arm2()}) out.push_back(arm);
    return out;
}

Engine::Vec2 Spikus::PhysicsPosition() const {
    BodyPart* t = Torso1();
    return t ? t->Position() : transform().Position();
}

void Spikus::InitBody() {
    Stickman::InitBody();
    // Four legs side by side would trip over one another: they pass through each other and the
    // pelvis they hang from.
    std::vector<BodyPart*> legs = Legs();
    legs.push_back(Torso5());
    // Starting k at i + 1 takes each pair once and pairs no part with itself: eight leg segments
    // and the pelvis give 36 pairs. Missing parts and parts without a collider are skipped.
    for (size_t i = 0; i < legs.size(); ++i)
        for (size_t k = i + 1; k < legs.size(); ++k)
            if (legs[i] && legs[k] && legs[i]->Collider() && legs[k]->Collider())
                Engine::Physics2D::IgnoreCollision(legs[i]->Collider(), legs[k]->Collider(), true);
}

void Spikus::DestroyFists() {
    // These are the lower segment of each leg and the two arms; the upper segments and shoulders
    // are not searched.
    for (BodyPart* p : {LegBack1_2(), LegBack2_2(), LegForward1_2(), LegForward2_2(), Arm1(), Arm2()})
        if (p)
            if (auto* f = p->GetComponent<Fist>()) GetScene()->Destroy(f);
}

BRAWLICK_REGISTER_COMPONENT(Spikus, "Spikus");

}  // namespace Code
