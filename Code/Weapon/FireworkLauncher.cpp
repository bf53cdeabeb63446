/*
 * Drives an endless firing routine for a launcher. Cycle waits until the game is playing, starts a
 * once-a-second fall check, then repeats: pick a colour, light the lamps, Launch, darken the
 * lamps, pause. currentColor is shared by the steps of one shot, so lamps, muzzle burst and rocket
 * match. CheckFall ends the launcher's life by switching its object off below kFallY.
 */
#include "Code/Weapon/FireworkLauncher.h"

#include <algorithm>

#include "Code/Extensions/Delay.h"
#include "Code/GameBase.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

namespace Code {

void FireworkLauncher::VisitFields(Engine::FieldVisitor& v) {
    v("Weapon", OwnerWeapon);
    v("Rocket", Rocket);
    v("RocketPosition", RocketPosition);
    v("Particle", Particle);
    v("ChargeSound", ChargeSound);
    v("LaunchSound", LaunchSound);
    v("Lamps", Lamps);
    v("MainColors", MainColors);
    v("FlashColors", FlashColors);
    v("HeldRecoil", HeldRecoil);
    v("LooseRecoil", LooseRecoil);
}

void FireworkLauncher::Start() {
    if (!OwnerWeapon) OwnerWeapon = GetComponent<Weapon>();
    StartRoutine(Cycle());
}

// The shorter list sets the count, so one index is valid in both: with 5 main and 3 flash colours,
// only the first 3 pairs are used. If either list is empty the shot is white, the default
// ColorPair.
ColorPair FireworkLauncher::PickColor() const {
    const int count = int(std::min(MainColors.size(), FlashColors.size()));
    if (count == 0) return {};
    const int i = Engine::Random::Range(0, count);
    return {MainColors[i], FlashColors[i]};
}

// The weapon's own position is preferred to this object's transform, which serves only when there
// is no weapon.
void FireworkLauncher::CheckFall() {
    const Weapon* w = OwnerWeapon.Get();
    const float y = w ? w->Position().y : transform().Position().y;
    if (y > kFallY) return;
    fallCheck.Dispose();
    gameObject()->SetActive(false);
}

Engine::Routine FireworkLauncher::Cycle() {
    for (;;) {
        // Looked up again on each pass, so a GameBase that appears late is still found; until one
        // is playing the launcher asks once a second.
        const GameBase* game = GetScene()->Find<GameBase>();
        if (game && game->IsPlaying()) break;
        co_await Engine::Wait::Seconds(1);
    }
    CheckFall();
    // The check just above may have switched the launcher off; leaving here keeps it from starting
    // the timer and firing.
    if (!gameObject()->ActiveInHierarchy()) co_return;
    fallCheck = Interval::Repeat(1, [this] { CheckFall(); });
    subs.Add(fallCheck);
    for (;;) {
        if (auto* sound = SoundPlayer::Instance()) sound->Play(ChargeSound);
        currentColor = PickColor();
        for (auto& lamp : Lamps) {
            if (Engine::SpriteRenderer* l = lamp.Get()) {
                // The tween outlives this loop step, so its callbacks hold a Ref and test it each
                // time instead of trusting a raw pointer to a lamp that may be gone.
                Engine::Ref<Engine::SpriteRenderer> ref = l;
                Engine::Tweens::To([ref] { return ref ? ref->color : Engine::Color{}; },
                                   [ref](Engine::Color c) {
                                       if (ref) ref->color = c;
                                   },
                                   currentColor.Main, 0.3f)
                    .SetLink(l);
            }
            // Lamps start 0.12 s apart but take 0.3 s to colour, so their fades overlap. An empty
            // slot still takes its turn. With 3 lamps a full cycle lasts 3 × 0.12 + 0.2 + 2 = 2.56
            // s.
            co_await Engine::Wait::Seconds(0.12f);
        }
        // The last lamp gets 0.12 + 0.2 = 0.32 s, just enough for its 0.3 s tween; with a shorter
        // wait the tween could still be recolouring it after the reset below.
        co_await Engine::Wait::Seconds(0.2f);
        Launch();
        for (auto& lamp : Lamps)
            if (lamp) lamp->color = Engine::Color{1, 1, 1, 0};
        co_await Engine::Wait::Seconds(2);
    }
}

// Fires one shot in currentColor, which Cycle sets beforehand; a direct call reuses the last
// colour, or white before the first pick. Muzzle burst, recoil and sound come first and need no
// rocket template.
void FireworkLauncher::Launch() {
    if (Particle) {
        Particle->startColor = currentColor.Main;
        Particle->Play();
    }
    const Engine::Vec2 forward = transform().Right();
    if (Weapon* w = OwnerWeapon.Get(); w && w->Rigidbody) {
        const float recoil = w->IsGrabbed() ? HeldRecoil : LooseRecoil;
        w->Rigidbody->AddForce(forward * -recoil, Engine::ForceMode2D::Impulse);
    }
    if (auto* sound = SoundPlayer::Instance()) sound->Play(LaunchSound);
    if (Rocket.Empty()) return;
    // The rocket flies on its own body, so it is not parented to the launcher it leaves.
    Engine::GameObject* rocket =
        Engine::Templates::Instantiate(Rocket, transform().TransformPoint(RocketPosition), transform().Rotation());
    if (!rocket) return;
    // Counts rockets actually created, not shots: a launch without a template or a copy returns
    // before this.
    ++launched;
    rocket->SetActive(true);
    auto* firework = rocket->GetComponent<Firework>();
    lastRocket = firework;
    if (firework) firework->SetColor(currentColor);
    if (auto* body = rocket->GetComponent<Engine::Rigidbody2D>())
        body->AddForce(forward * kRocketImpulse, Engine::ForceMode2D::Impulse);
}

BRAWLICK_REGISTER_COMPONENT(FireworkLauncher, "FireworkLauncher");

}  // namespace Code
