#pragma once
// What a fighter's physics step does to its bodies, done by hand on a bare copy: the requests
// the fighter's FixedUpdate makes (turn the lowest torso segment back upright; when walking,
// also the upper torso segments, the arm turns and the leg impulses), turned into velocities the
// way the engine turns a MoveRotation into a velocity for one step, and the bodies' damping put
// back after the step.
//
// Values are read from each engine fighter once, when the copy is made (its start angles, arm
// speed and acceleration, move force and facing); the bare side then runs on its own.
#include <box2d/box2d.h>

#include <vector>

#include "bench/support/BareCopy.h"

namespace Engine {
class Scene;
}

namespace BenchSupport {

enum class FighterWork {
    Stand,          // only the balance of the lowest torso segment (every standing fighter)
    WalkClockwise,  // a player fighter holding the clockwise key: balance, arms, leg impulses
};

class BareFighters {
public:
    // Finds the scene's live fighters and their bodies in `copy`.
    void Build(Engine::Scene& scene, const BareCopy& copy, FighterWork work);
    // Before b2World::Step: impulses, then the turns as velocities for a step of dt.
    void BeforeStep(float dt);
    // After it: the damping suspended for the turns comes back.
    void AfterStep();
    int Count() const { return static_cast<int>(fighters_.size()); }
    // The bare body of each fighter's lowest torso segment (to see how far it walked).
    std::vector<b2Body*> Torsos() const;

private:
    struct Turn {
        b2Body* body = nullptr;
        float degrees = 0;  // target angle, or the step's turn when relative
        bool relative = false;
        float damping = 0;  // the body's own angular damping
    };
    struct Push {
        b2Body* body = nullptr;
        b2Vec2 impulse;
    };
    struct Fighter {
        Turn torso;                 // the lowest torso segment, back to its start angle
        std::vector<Turn> upright;  // the other torso segments while walking
        std::vector<Turn> shoulders, arms;
        std::vector<Push> pushes;
        float acceleration = 0, accelerationDelta = 0, accelerationMax = 0;
        float armSpeed = 0, armFactor = 0;
        // A rolling ball spins itself instead of being balanced: its turn is this step's spin.
        bool rolls = false;
        float spinPerAcceleration = 0;
    };
    void TurnNow(const Turn& t, float dt);

    FighterWork work_ = FighterWork::Stand;
    std::vector<Fighter> fighters_;
    std::vector<const Turn*> turned_;
};

}  // namespace BenchSupport
