#pragma once
// A power of its own: a beam from the head for two seconds out of every eight, starting 2 s after
// the fighter is released, the head recoiling as it starts and ends; the gloves cycle through
// their colours all the while. It runs as long as the skin is in the scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

class Stickman;

class Freeman : public Engine::Component {
public:
    Engine::Ref<Stickman> Man;
    Engine::Ref<Engine::GameObject> Ray;
    std::string Laser;  // clip name
    Engine::Ref<Engine::Rigidbody2D> Head;
    Engine::Ref<Engine::SpriteRenderer> Glove1, Glove2;
    std::vector<Engine::Color> Colors;  // the glove colours, in turn
    float DeltaTime = 0.2f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

    int BeamsFired() const { return beamsFired; }

private:
    Engine::Routine Gloves();
    Engine::Routine Beam();
    void Recoil();

    int beamsFired = 0;
};

}  // namespace Code
