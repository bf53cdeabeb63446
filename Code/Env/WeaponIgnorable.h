#pragma once
// Scenery whose colliders held weapons pass through (stands, some floors), so a swing never
// snags on it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace Code {

class WeaponIgnorable : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    std::vector<Engine::Collider2D*> ColliderList() const;
};

}  // namespace Code
