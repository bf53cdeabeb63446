/*
 * Places bodies on a circle from elapsed time alone: Start derives the spacing, and FixedUpdate
 * asks PlacementAt for the targets before it advances the clock, so the first step uses time 0.
 */
#include "Code/Machinery/RotateAround.h"

#include <cmath>

#include "Code/Machinery/PlatformMoving.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void RotateAround::VisitFields(Engine::FieldVisitor& v) {
    v("Radius", Radius);
    v("RotationSpeed", RotationSpeed, Engine::FloatRange{-20, 20});
    v("Offset", Offset);
    v("Platforms", Platforms);
}

void RotateAround::Start() { deltaAngle = Platforms.empty() ? 0.f : 360.f / static_cast<float>(Platforms.size()); }

Engine::Vec2 RotateAround::PlacementAt(float t, size_t index) const {
    // The angle is the elapsed time times the speed reached so far, as the circle is authored.
    const float speed = RotationSpeed * Smoothstep(t / kSpinUpSeconds);
    // Sine on x and cosine on y put index 0 at the top and make positive angles run clockwise.
    // Four platforms give a deltaAngle of 90, so index 1 starts on the right.
    const float theta = t * speed + static_cast<float>(index) * deltaAngle * Engine::Deg2Rad;
    return {Radius * std::sin(theta) + Offset.x, Radius * std::cos(theta) + Offset.y};
}

void RotateAround::FixedUpdate() {
    // A null entry keeps its slot, leaving a gap in the ring.
    for (size_t i = 0; i < Platforms.size(); ++i)
        if (Platforms[i]) Platforms[i]->MovePosition(PlacementAt(time, i));
    time += Engine::Time::FixedDeltaTime();
}

BRAWLICK_REGISTER_COMPONENT(RotateAround, "RotateAround");

}  // namespace Code
