#pragma once
// A beam along its node's x axis: while the node is active it hurts the first body segment in
// its reach every physics step. Layers says what the beam can meet (its owner's layer is left out).
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Code {

class BeamDamage : public Engine::Component {
public:
    float Length = 6;
    float DamagePerStep = 5;
    int Layers = Engine::LayerMask::DefaultRaycastLayers & ~Engine::LayerMask::Layer(3);

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;
};

}  // namespace Code
