#pragma once
// Two authored sets of colliders that never touch each other: when the component is created,
// every collider of Colliders1 ignores every collider of Colliders2. Nothing is undone later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"

namespace Code {

// Every collider of `a` ignores every collider of `b` (empty entries are skipped).
void IgnoreEachOther(const std::vector<Engine::Collider2D*>& a, const std::vector<Engine::Collider2D*>& b);

class IgnoreCollision : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders1;
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders2;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace Code
