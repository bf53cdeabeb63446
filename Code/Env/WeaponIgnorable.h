#pragma once
// Scenery whose colliders held weapons pass through (stands, floors), so a swing never snags on
// it. A fighter asks for the colliders when it takes hold of a weapon and again when it lets go.
//
// Registered as a component of its own too, for plain scenery: it offers its authored
// `Colliders`, or, when none are authored, every collider on its object and below.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace Code {

class WeaponIgnorable : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    // The colliders a held weapon ignores at this moment.
    virtual std::vector<Engine::Collider2D*> ColliderList() const;
};

}  // namespace Code
