/*
 * Turns accumulated time into a point on a segment: each FixedUpdate adds the scaled step,
 * GlideBlend folds the total into a blend from 0 to 1, and the body is asked to move there. The
 * target comes from the segment's ends and not from the body's last position, so a knock does not
 * shift the path.
 */
#include "Code/Machinery/PlatformMoving.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

float Smoothstep(float a) {
    a = std::clamp(a, 0.f, 1.f);
    return a * a * (3 - 2 * a);
}

float GlideBlend(float time) {
    // Folds time into a cycle of 2: 2.5 becomes 0.5 and blends to 0.5 on the way out, while 1.25
    // gives 1 - 0.15625 = 0.84375 on the way back.
    const float a = std::fmod(time, 2.f);
    return a <= 1 ? Smoothstep(a) : 1 - Smoothstep(a - 1);
}

void PlatformMoving::VisitFields(Engine::FieldVisitor& v) {
    v("Distance", Distance);
    v("Platform", Platform);
    v("Speed", Speed, Engine::FloatRange{0, 100});
}

void PlatformMoving::Awake() {
    if (!Platform) Platform = GetComponent<Engine::Rigidbody2D>();
}

void PlatformMoving::Start() {
    if (Platform) initPosition = Platform->position();
}

void PlatformMoving::FixedUpdate() {
    if (!Platform) return;
    time += Engine::Time::FixedDeltaTime() * Speed;
    Platform->MovePosition(initPosition + Distance * GlideBlend(time));
}

void PlatformMovingPoints::VisitFields(Engine::FieldVisitor& v) {
    v("A", A);
    v("B", B);
    v("Platform", Platform);
    v("Speed", Speed, Engine::FloatRange{0, 100});
}

void PlatformMovingPoints::Awake() {
    if (!Platform) Platform = GetComponent<Engine::Rigidbody2D>();
}

void PlatformMovingPoints::FixedUpdate() {
    if (!Platform || !A || !B) return;
    time += Engine::Time::FixedDeltaTime() * Speed;
    // Read afresh on each step, so moving a marker moves the path with it.
    const Engine::Vec2 a = A->transform.Position(), b = B->transform.Position();
    Platform->MovePosition(a + (b - a) * GlideBlend(time));
}

BRAWLICK_REGISTER_COMPONENT(PlatformMoving, "PlatformMoving");
BRAWLICK_REGISTER_COMPONENT(PlatformMovingPoints, "PlatformMovingPoints");

}  // namespace Code
