#pragma once
// A ball built of several colliders (a rim of segments around a core) that must not push one
// another apart: every pair of its colliders ignores each other.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Collider2D;
}

namespace Code {

class BouncyBall : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace Code
