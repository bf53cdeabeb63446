/*
 * Drives tutorial fighters with routines in place of a player's input. The shared base finds the
 * Stickman and the Game in Awake, and each script's Start launches a routine that prepares the
 * bot, waits for play to begin and then performs its move. The routines keep running across waits
 * in which the bot can die or vanish, so they test it again after waking.
 */
#include "Code/Tutor/TutorBots.h"

#include "Code/Game.h"
#include "Code/Grabbing.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace Code {

void TutorBot::Awake() {
    bot = GetComponent<Stickman>();
    game = GetScene()->Find<Game>();
}

bool TutorBot::LevelPlaying() const { return game && game->IsPlaying(); }

bool TutorBot::HoldsSomething() const {
    if (!bot) return false;
    Grabbing* a = bot->Grabbing1();
    Grabbing* b = bot->Grabbing2();
    return (a && a->IsGrabbed()) || (b && b->IsGrabbed());
}

// Polls every half second, so a script may notice the start of play up to about that much late.
Engine::Routine TutorBot::WaitForPlay() {
    while (!LevelPlaying()) co_await Engine::Wait::Seconds(kPoll);
}

void BotClimbing::VisitFields(Engine::FieldVisitor& v) {
    v("GrabTime", GrabTime, Engine::FloatRange{0, 10});
    v("PullTime", PullTime, Engine::FloatRange{0, 10});
    v("UngrabTime", UngrabTime, Engine::FloatRange{0, 10});
}

void BotClimbing::Start() { StartRoutine(Climb()); }

void BotClimbing::FixedUpdate() {
    // Runs beside the Climb routine on every physics step, keeping the hands turned forward except
    // while the bot fights or cannot move.
    if (bot && bot->CanMove() && !bot->IsFighting()) bot->RotateHandForward();
}

void BotClimbing::OnDestroy() {
    // Losing this script must not leave the hands holding on, but a bot that is itself being
    // destroyed is left alone.
    if (bot && !bot->IsPendingDestroy()) bot->Ungrab();
}

Engine::Routine BotClimbing::Climb() {
    if (!bot) co_return;
    bot->DestroyWavingFists();
    co_await WaitForPlay();
    bot->Ungrab();
    for (;;) {
        if (!bot || bot->IsDead()) co_return;
        // Only delays this pass: after the second is over the hands try to grab even if the fight
        // goes on.
        if (bot->IsFighting()) co_await Engine::Wait::Seconds(kFightingPause);
        bool caught = false;
        // TryGrab stands to the left of the || so that the second hand tries even when the first
        // has already caught something.
        for (BodyPart* hand : bot->Hands())
            if (Grabbing* grabbing = hand ? hand->GetComponent<Grabbing>() : nullptr)
                caught = grabbing->TryGrab() || caught;
        if (caught) {
            bot->BotJump();
            co_await Engine::Wait::Seconds(PullTime);
            // The bot may have been destroyed during the wait, so the reference is tested before
            // it is used again.
            if (!bot) co_return;
            bot->Ungrab();
            co_await Engine::Wait::Seconds(UngrabTime);
        } else {
            co_await Engine::Wait::Seconds(GrabTime);
        }
    }
}

void DestroyBotClimbing::OnTriggerEnter(Engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Bot")) return;
    // The collider may belong to a child of the bot, so the script is searched for upwards. Only
    // the component is destroyed; its OnDestroy then releases the grip.
    if (BotClimbing* climbing = other->gameObject()->GetComponentInParent<BotClimbing>()) GetScene()->Destroy(climbing);
}

void BotGrabBokken::Start() { StartRoutine(HoldUp()); }

Engine::Routine BotGrabBokken::HoldUp() {
    if (!bot) co_return;
    bot->DestroyWavingFists();
    // Until a hand holds the weapon (a one-handed one leaves the other hand free for ever).
    while (bot && bot->CanGrab() && !HoldsSomething()) {
        co_await Engine::Wait::Seconds(kPoll);
        if (bot) bot->Grab();
    }
    co_await WaitForPlay();
    // Repeated ten times a second until the bot dies or is gone, as one call is not relied on to
    // keep the pose.
    while (bot && !bot->IsDead()) {
        bot->RotateHandForward();
        bot->HardBalance();
        co_await Engine::Wait::Seconds(kRaiseEvery);
    }
}

void BotGrabOnStart::VisitFields(Engine::FieldVisitor& v) { v("DropTime", DropTime, Engine::FloatRange{0, 600}); }

void BotGrabOnStart::Start() { StartRoutine(HoldThenDrop()); }

Engine::Routine BotGrabOnStart::HoldThenDrop() {
    if (!bot) co_return;
    // Tries at once and then every half second; it also gives up, empty-handed, when the bot can
    // no longer grab.
    while (bot && bot->CanGrab() && !HoldsSomething()) {
        bot->Grab();
        co_await Engine::Wait::Seconds(kPoll);
    }
    if (!bot) co_return;
    bot->StopMove();
    bot->DestroyWavingFists();
    co_await WaitForPlay();
    // Counted from when WaitForPlay notices the start: if that is 0.4 s late, a DropTime of 2 lets
    // go about 2.4 s into play.
    co_await Engine::Wait::Seconds(DropTime);
    if (bot) bot->Ungrab();
}

BRAWLICK_REGISTER_COMPONENT(BotClimbing, "BotClimbing");
BRAWLICK_REGISTER_COMPONENT(DestroyBotClimbing, "DestroyBotClimbing");
BRAWLICK_REGISTER_COMPONENT(BotGrabBokken, "BotGrabBokken");
BRAWLICK_REGISTER_COMPONENT(BotGrabOnStart, "BotGrabOnStart");

}  // namespace Code
