#pragma once
// A pole the player passes through while everyone else bumps into it: one frame after it
// starts (when the level has told its player apart), the player ignores the pole's colliders.
#include "engine/core/Component.h"

namespace Code {

class Pole : public Engine::Component {
public:
    void Start() override { framesToWait = 1; }
    void Update() override;
    bool Passable() const { return passable; }

private:
    int framesToWait = -1;  // frame ticks left before the player is told; -1 once told
    bool passable = false;
};

}  // namespace Code
