// Bot behaviour: three polling routines set a few flags that the physics step turns into motion.
#include <algorithm>
#include <cmath>

#include "Code/Misc/BotFightMode.h"
#include "Code/Stickman.h"
#include "engine/core/Time.h"
#include "engine/flow/Scheduler.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"

namespace Code {

// The two routines started here poll until the fighter is dead or its routines are stopped. The
// third one, CheckPlayerSide_Bot, needs a player's torso and so is started by Fight at a sighting.
void Stickman::Init_Bot() {
    StartRoutine(CheckPlayerAround_Bot());
    StartRoutine(CheckBalance_Bot());
    if (auto* mode = GetComponent<BotFightMode>()) mode->Init(this);
}

// The flag goes up before the null checks, so the arms swing even when the collider found belongs
// to no Stickman; just the side check needs a torso to follow.
void Stickman::Fight(Stickman* player) {
    isFighting = true;
    if (!player || !player->Torso4()) return;
    // One side check per player: every sighting (each half second) would otherwise start one
    // more, and they would pile up for as long as the fight lasts.
    Engine::GameObject* torso = player->Torso4()->gameObject();
    if (sideCheckTarget.Get() == torso && Engine::Scheduler::Instance().IsRunning(sideCheck)) return;
    sideCheckTarget = torso;
    sideCheck = StartRoutine(CheckPlayerSide_Bot(torso));
}

// The routines keep running, so the next sighting can raise isFighting again; StopBotActivity ends
// them as well.
void Stickman::StopFight() {
    isFighting = false;
    armRotationAcceleration = 0;
}

void Stickman::StopBotActivity() {
    StopFight();
    StopAllRoutines();
}

void Stickman::ScaleEyeShine(float to) {
    Engine::GameObject* shine = BossEyeShine.Get();
    if (!shine) return;
    // The tween outlives this call, so both lambdas test the reference again in case the shine is
    // destroyed halfway.
    Engine::Ref<Engine::GameObject> ref = shine;
    Engine::Tweens::To([ref] { return ref ? ref->transform.localScale : Engine::Vec3{}; },
                       [ref](Engine::Vec3 s) {
                           if (ref) ref->transform.localScale = s;
                       },
                       Engine::Vec3{to, to, to}, 0.1f)
        .SetLink(shine);
}

void Stickman::Move_Bot() {
    if (!Move) return;
    if (BodyPart* leg = LegForward1(); leg && leg->Rigidbody)
        leg->Rigidbody->AddForce({moveForce, 0}, Engine::ForceMode2D::Force);
    jumpMoveTime -= Engine::Time::FixedDeltaTime();
    if (jumpMoveTime < 0) {
        AddForce(JumpForce);
        // Carry the overshoot into the next wait, so hops come every MoveJumpInterval on average
        // instead of one physics step later each time.
        jumpMoveTime = std::max(jumpMoveTime + MoveJumpInterval, 0.f);
    }
}

// A normal bot looks again every half second and keeps fighting while the player is in view. A
// boss fights for 3 seconds after a sighting, then rests for 3.5 before it looks again. Death is
// tested at the top of the loop, after those waits.
Engine::Routine Stickman::CheckPlayerAround_Bot() {
    Engine::Collider2D* buffer[1] = {nullptr};
    for (;;) {
        if (isDead) co_return;
        buffer[0] = nullptr;
        int n = Engine::Physics2D::OverlapCircle(PhysicsPosition(), FieldOfView_Bot, buffer, 1, 8);
        if (n == 0 || !buffer[0]) {
            isFighting = false;
            armRotationAcceleration = 0;
            co_await Engine::Wait::Seconds(0.5f);
            continue;
        }
        DestroyWavingFists();
        Fight(buffer[0]->gameObject()->GetComponentInParent<Stickman>());
        if (!IsBoss) {
            co_await Engine::Wait::Seconds(0.5f);
            continue;
        }
        ScaleEyeShine(1);
        co_await Engine::Wait::Seconds(3);
        ScaleEyeShine(0);
        isFighting = false;
        armRotationAcceleration = 0;
        co_await Engine::Wait::Seconds(3);
        co_await Engine::Wait::Seconds(0.5f);
    }
}

Engine::Routine Stickman::CheckBalance_Bot() {
    for (;;) {
        if (isDead) co_return;
        // A boss's canBalance is left as it is here; for other bots it follows the ground check.
        if (!IsBoss) canBalance = CheckGround();
        if (IsFallen() && canBalance) Jump();
        co_await Engine::Wait::Seconds(0.5f);
    }
}

Engine::Routine Stickman::CheckPlayerSide_Bot(Engine::Ref<Engine::GameObject> playerTorso) {
    auto side = [&]() -> float { return playerTorso->transform.Position().x < PhysicsPosition().x ? -1.f : 1.f; };
    // side() dereferences the torso, so this test has to come before the first call. That first
    // reading is just the baseline; the signs below are written when the side changes.
    if (!playerTorso) co_return;
    float direction = side();
    for (;;) {
        if (isDead || !playerTorso) co_return;
        float d = side();
        if (d != direction) {
            direction = d;
            // Signs are set from the absolute value, not flipped, so the result doesn't depend on
            // the old sign: -5 with d = 1 gives 5, and so does 5. Jump reads its direction from
            // the sign of moveForce.
            moveForce = MoveForce * d;
            ArmRotationSpeed = std::fabs(ArmRotationSpeed) * d;
            armRotationAcceleration = std::fabs(armRotationAcceleration) * d;
            accelerationDelta = std::fabs(accelerationDelta) * d;
        }
        co_await Engine::Wait::Seconds(1);
    }
}

}  // namespace Code
