#pragma once
// A built-in player for demos, level checks and benchmarks: walks to the nearest living bot,
// takes a weapon within reach, swings at the bot and gets back up when it falls.
#include <vector>

#include "Code/Input/InputBase.h"

namespace Code {

class Stickman;

class InputAutoplay : public InputBase {
public:
    // Set by the application's --autoplay; level controllers then use this source.
    static inline bool Enabled = false;

    void SetFighter(Stickman* fighter);
    void FixedUpdate() override;

protected:
    void OnStartHook() override;

private:
    Stickman* NearestBot();
    Engine::Ref<Stickman> me;
    // The level's bots, looked up once a second rather than every step.
    std::vector<Engine::Ref<Stickman>> bots;
    int botsAge = 1 << 20;
    float jumpCooldown = 0;
    float grabHeld = 0;
    float stuckTime = 0;
    float lastX = 0;
};

}  // namespace Code
