#pragma once
// The hammer that comes back: once the player has held it, holding grab with a free hand pulls
// the loose hammer through the air towards the player's arm.
#include "Code/Weapon/Weapon.h"

namespace Code {

class Mjolnir : public Weapon {
public:
    float Speed = 40;  // force of the return flight

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    bool IsHammer() const override { return true; }
    void OnGrabbedByPlayer(Stickman* player) override { Init(player); }

    void Init(Stickman* player);
    bool IsInited() const { return isInited; }
    // Whether the hammer is being called back this step.
    bool IsReturning() const;

private:
    bool isInited = false;
    Engine::Ref<Stickman> player;
};

}  // namespace Code
