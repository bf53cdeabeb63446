#pragma once
// A live rail or zone: a fighter that touches its trigger gets a body shock. After a shock the
// zone rests for `Cooldown` seconds, so a fighter standing on it is shaken in bursts, not
// without end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Code {

class Shock;

class ShockZone : public Engine::Component {
public:
    Engine::Ref<Shock> ShockComponent;  // authored as "Shock"; the one on this object when not set
    float Cooldown = 2.5f;              // game seconds between two shocks

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnTriggerEnter(Engine::Collider2D* other) override;
    void OnTriggerStay(Engine::Collider2D* other) override { OnTriggerEnter(other); }

    int ShockCount() const { return shockCount; }

private:
    double readyAt = 0;
    int shockCount = 0;
};

}  // namespace Code
