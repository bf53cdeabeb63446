#pragma once
// A built-in player for demos, level checks and benchmarks: walks to the nearest living bot (in
// a two-player round, to the other fighter), takes a weapon within reach, swings at its target
// and gets back up when it falls. In a two-player round it holds still for seeded moments.
#include <vector>

#include "Code/Input/InputBase.h"

namespace Code {

class Stickman;

class InputAutoplay : public InputBase {
public:
    // Set by the application's --autoplay; level controllers then use this source.
    static inline bool Enabled = false;

    // Puts a built-in player on the device's object in the device's place (the device goes);
    // returns it, or null without a device.
    static InputAutoplay* Replace(InputBase* device);

    void SetFighter(Stickman* fighter);
    // A two-player round: this fighter's target instead of the level's bots.
    void SetOpponent(Stickman* opponent);
    void FixedUpdate() override;

protected:
    void OnStartHook() override;

private:
    Stickman* Target();
    Stickman* NearestBot();
    // In a two-player round: true while this player holds still (at the start, and now and then).
    bool Hesitating(float dt);
    static constexpr float kMaxStartWait = 0.8f;
    static constexpr float kMinPauseGap = 1.5f, kMaxPauseGap = 4.f;
    static constexpr float kMinPause = 0.1f, kMaxPause = 0.5f;
    Engine::Ref<Stickman> me;
    Engine::Ref<Stickman> opponent;
    bool hasOpponent = false;
    // The level's bots, looked up once a second rather than every step.
    std::vector<Engine::Ref<Stickman>> bots;
    int botsAge = 1 << 20;
    float jumpCooldown = 0;
    float grabHeld = 0;
    float stuckTime = 0;
    float lastX = 0;
    float pauseLeft = 0;
    float untilPause = 0;
};

}  // namespace Code
