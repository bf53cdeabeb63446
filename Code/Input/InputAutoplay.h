#pragma once
// A built-in player for demos, level checks and benchmarks: walks to the nearest living bot,
// takes a weapon within reach, swings at the bot and gets back up when it falls.
#include "Code/Input/InputBase.h"

namespace Code {

class Stickman;

class InputAutoplay : public InputBase {
public:
    // Set by the application's --autoplay; level controllers then use this source.
    static inline bool Enabled = false;

    void SetFighter(Stickman* fighter) { me = fighter; }
    void FixedUpdate() override;

protected:
    void OnStartHook() override;

private:
    Stickman* NearestBot() const;
    Engine::Ref<Stickman> me;
    float jumpCooldown = 0;
    float grabHeld = 0;
    float stuckTime = 0;
    float lastX = 0;
};

}  // namespace Code
