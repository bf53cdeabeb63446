#pragma once
// Scripted bots of the first levels, each showing the player one move: climbing a chain, holding
// a weapon up, or holding one and dropping it for the player to take.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

namespace Code {

class Game;
class Stickman;

// Shared by the scripted bots: their fighter and the wait for the fight to begin.
class TutorBot : public Engine::Component {
public:
    static constexpr float kPoll = 0.5f;

    void Awake() override;
    Stickman* Bot() const { return bot.Get(); }

protected:
    bool LevelPlaying() const;
    bool HoldsSomething() const;
    Engine::Routine WaitForPlay();
    Engine::Ref<Stickman> bot;

private:
    Engine::Ref<Game> game;
};

// Climbs whatever its hands catch: grabs, jumps, lets go, again, until it dies or a
// DestroyBotClimbing trigger removes it.
class BotClimbing : public TutorBot {
public:
    float GrabTime = 0.05f;
    float PullTime = 0.3f;
    float UngrabTime = 0.2f;

    static constexpr float kFightingPause = 1.f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine Climb();
};

// Removes the climbing script of a bot that reaches it (the bot lets go).
class DestroyBotClimbing : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider2D* other) override;
};

// Grabs the weapon beside it and keeps it raised once the fight is on.
class BotGrabBokken : public TutorBot {
public:
    static constexpr float kRaiseEvery = 0.1f;
    void Start() override;

private:
    Engine::Routine HoldUp();
};

// Holds a weapon from the start and drops it `DropTime` seconds into the fight.
class BotGrabOnStart : public TutorBot {
public:
    float DropTime = 2.f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

private:
    Engine::Routine HoldThenDrop();
};

}  // namespace Code
