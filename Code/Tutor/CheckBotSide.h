#pragma once
// The key hint that follows the bot: shows A while the bot is to the player's left and D while it
// is to the right, so the hint always names the key that turns the player towards the fight.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

namespace Code {

class Game;
class KeyPunchScale;
class Stickman;

class CheckBotSide_A_D : public Engine::Component {
public:
    Engine::Ref<Code::Game> Game;
    Engine::Ref<Stickman> Bot;
    Engine::Ref<Engine::GameObject> A, D;
    Engine::Ref<KeyPunchScale> Puncher;

    static constexpr float kEvery = 0.5f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    // One check: picks the hint for where the bot stands now.
    void Check();

private:
    Engine::Routine Watch();
};

}  // namespace Code
