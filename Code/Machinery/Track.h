#pragma once
// A conveyor on two rollers. When it starts it spreads the rollers apart along its own x axis
// (each by `Offset` in local units) and spins them up to `Speed`, both over 1 s with a cubic
// ease-in. The idler rollers of the belt between them spin up with them, so whatever lies on
// the belt is carried along.
#include <vector>

#include "Code/Machinery/BodyGlide.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Code {

class RotationRigidbody;

class Track : public Engine::Component {
public:
    static constexpr float kSpreadSeconds = 1;

    Engine::Ref<RotationRigidbody> Roller1;
    Engine::Ref<RotationRigidbody> Roller2;
    std::vector<Engine::Ref<RotationRigidbody>> Idlers;
    float Offset = 0.5f;
    float Speed = -180;  // the rollers' spin, degrees per second

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

private:
    BodyGlide spread1, spread2;
    float startSpeed = 0;
    float elapsed = 0;
};

}  // namespace Code
