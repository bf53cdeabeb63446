/*
 * Start records the path and rewinds the clock; each Step then adds its time and asks the body for
 * the matching point until the duration is used up.
 */
#include "Code/Machinery/BodyGlide.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void BodyGlide::Start(Engine::Vec2 start, Engine::Vec2 end, float seconds, Engine::Ease curve) {
    from = start;
    to = end;
    duration = seconds;
    ease = curve;
    elapsed = 0;
    moving = true;
}

Engine::Vec2 BodyGlide::PointAt(float t) const {
    // A zero or negative duration skips the division and gives the end point at once.
    const float f = duration > 0 ? Engine::EaseValue(ease, t / duration) : 1.f;
    return from + (to - from) * f;
}

bool BodyGlide::Step(Engine::Rigidbody2D& body, float dt) {
    if (!moving) return false;
    elapsed += dt;
    body.MovePosition(PointAt(elapsed));
    if (elapsed < duration) return false;
    moving = false;
    return true;
}

Engine::Vec2 ScaledRight(const Engine::Transform& t) { return t.Right() * t.LossyScale().x; }

}  // namespace Code
