#pragma once
// Keeps a marker (health bar, "You" label) at an offset above a moving body, level and unmirrored,
// whatever the body and the fighter's facing do.
#include "engine/core/Component.h"

namespace Code {

class FollowOffset : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Target;
    Engine::Vec2 Offset{0, 0.4f};

    void VisitFields(Engine::FieldVisitor& v) override;
    void LateUpdate() override;
};

}  // namespace Code
