#include "Code/Input/InputAutoplay.h"

#include <cmath>
#include <limits>

#include "Code/Grabbing.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Code {

void InputAutoplay::OnStartHook() { Any(); }

InputAutoplay* InputAutoplay::Replace(InputBase* device) {
    if (!device) return nullptr;
    auto* autoplay = device->gameObject()->AddComponent<InputAutoplay>();
    autoplay->GrabTip = device->GrabTip;
    device->GetScene()->Destroy(device);
    return autoplay;
}

void InputAutoplay::SetFighter(Stickman* fighter) { me = fighter; }

void InputAutoplay::SetOpponent(Stickman* fighter) {
    opponent = fighter;
    hasOpponent = true;
    // Two built-in players mirror each other's moves exactly, so the first to be stepped would
    // decide every round; a seeded start and seeded pauses make rounds differ from seed to seed.
    pauseLeft = Engine::Random::Range(0.f, kMaxStartWait);
    untilPause = Engine::Random::Range(kMinPauseGap, kMaxPauseGap);
}

bool InputAutoplay::Hesitating(float dt) {
    if (!hasOpponent) return false;
    if (pauseLeft > 0) {
        pauseLeft -= dt;
        return true;
    }
    untilPause -= dt;
    if (untilPause <= 0) {
        untilPause = Engine::Random::Range(kMinPauseGap, kMaxPauseGap);
        pauseLeft = Engine::Random::Range(kMinPause, kMaxPause);
    }
    return false;
}

Stickman* InputAutoplay::Target() {
    if (!hasOpponent) return NearestBot();
    Stickman* s = opponent.Get();
    return s && !s->IsDead() ? s : nullptr;
}

Stickman* InputAutoplay::NearestBot() {
    if (++botsAge > 50) {
        botsAge = 0;
        bots.clear();
        for (Stickman* s : GetScene()->FindAll<Stickman>())
            if (!s->IsPlayer()) bots.push_back(s);
    }
    Stickman* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (auto& ref : bots) {
        Stickman* s = ref.Get();
        if (!s || s->IsDead()) continue;
        float d = std::fabs(s->PhysicsPosition().x - me->PhysicsPosition().x);
        if (d < bestD) {
            bestD = d;
            best = s;
        }
    }
    return best;
}

void InputAutoplay::FixedUpdate() {
    const float dt = Engine::Time::FixedDeltaTime();
    if (!me || me->IsDead()) {
        SetRotateClockwise(false);
        SetRotateCounterClockwise(false);
        return;
    }
    // Take a weapon within reach: hold grab until a hand has it, then keep it.
    const bool armed =
        (me->Grabbing1() && me->Grabbing1()->HeldWeapon()) || (me->Grabbing2() && me->Grabbing2()->HeldWeapon());
    if (HasWeaponCanBeGrabbed() && !armed && me->CanGrab() && !IsGrabbing()) {
        Grab();
        grabHeld = 0;
    }
    if (IsGrabbing()) {
        grabHeld += dt;
        if (armed) EndGrabPress();
        else if (grabHeld > 0.3f) Ungrab();  // nothing came: let go of whatever the hands caught
    }
    // A hand that caught the floor or a body instead of the weapon lets go, or it anchors the
    // fighter where it stands.
    if (armed && !IsGrabbing())
        for (Grabbing* hand : {me->Grabbing1(), me->Grabbing2()})
            if (hand && hand->IsGrabbed() && !hand->HeldWeapon()) hand->TryUngrab();
    Stickman* target = Hesitating(dt) ? nullptr : Target();
    const float x = me->PhysicsPosition().x;
    if (target) {
        // Clockwise walks a right-facing fighter to the right; mirrored fighters the other way.
        const bool right = target->PhysicsPosition().x > x;
        const bool clockwise = (me->Sign() > 0) == right;
        SetRotateClockwise(clockwise);
        SetRotateCounterClockwise(!clockwise);
    } else {
        SetRotateClockwise(false);
        SetRotateCounterClockwise(false);
    }
    // Get back up, and hop when walking makes no headway. Stuck: less than a body's width of headway in 1.2 s (a corpse
    // or a step in the way; the body sways, so progress is measured from where the wait began, not step by step).
    stuckTime += dt;
    if (std::fabs(x - lastX) > 0.3f) {
        stuckTime = 0;
        lastX = x;
    }
    jumpCooldown -= dt;
    if (jumpCooldown <= 0 && (me->IsFallen() || stuckTime > 1.2f)) {
        Jump();
        jumpCooldown = 0.6f;
        stuckTime = 0;
        lastX = x;
    }
}

BRAWLICK_REGISTER_COMPONENT(InputAutoplay, "InputAutoplay");

}  // namespace Code
