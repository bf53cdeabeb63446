#pragma once
// A rigid body carried from one point to another over a set time, eased, on the physics step.
// Each step asks the body for the eased point of the step's end (MovePosition), so a kinematic
// or dynamic body gets there by velocity and pushes whatever stands in its way.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Code {

class BodyGlide {
public:
    void Start(Engine::Vec2 from, Engine::Vec2 to, float duration, Engine::Ease ease);
    bool IsMoving() const { return moving; }
    // Moves `body` one step of `dt` along the glide; true on the step that ends it.
    bool Step(Engine::Rigidbody2D& body, float dt);
    // The point of the glide `elapsed` seconds after its start.
    Engine::Vec2 PointAt(float elapsed) const;

private:
    Engine::Vec2 from{}, to{};
    float duration = 0, elapsed = 0;
    Engine::Ease ease = Engine::Ease::Linear;
    bool moving = false;
};

// The object's local x axis in the world, scaled by its world scale (what a distance authored
// along it in local units becomes).
Engine::Vec2 ScaledRight(const Engine::Transform& t);

}  // namespace Code
