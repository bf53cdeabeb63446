#pragma once
// Helps a new player up: once a second, a fallen player jumps back onto its feet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

namespace Code {

class Game;

class PlayerFallCheck : public Engine::Component {
public:
    Engine::Ref<Code::Game> Game;

    static constexpr float kEvery = 1.f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

private:
    Engine::Routine Watch();
};

}  // namespace Code
