#pragma once
// Platforms circling a centre, spread evenly and starting at the top; the circle spins up to
// `RotationSpeed` (radians per second) over its first 5 seconds.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Rigidbody2D;
}

namespace Code {

class RotateAround : public Engine::Component {
public:
    static constexpr float kSpinUpSeconds = 5;

    float Radius = 2;
    float RotationSpeed = 0.5f;
    Engine::Vec2 Offset{};  // the centre, in world units
    std::vector<Engine::Ref<Engine::Rigidbody2D>> Platforms;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    // Where platform `index` stands `time` seconds after the start.
    Engine::Vec2 PlacementAt(float time, size_t index) const;

private:
    float deltaAngle = 0;  // degrees
    float time = 0;
};

}  // namespace Code
