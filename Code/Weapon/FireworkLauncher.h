#pragma once
// A launcher that fires by itself once the fight is under way: its lamps light one by one in a
// colour picked for the shot, a rocket leaves the muzzle and the launcher kicks back (hard in a
// hand, gently on the floor); again and again until it falls out of the level.
#include <string>
#include <vector>

#include "Code/Weapon/Firework.h"
#include "Code/Weapon/Weapon.h"
#include "engine/flow/Routine.h"

namespace Code {

class FireworkLauncher : public Engine::Component {
public:
    static constexpr float kRocketImpulse = 0.5f;
    static constexpr float kFallY = -7;

    Engine::Ref<Weapon> OwnerWeapon;               // authored as "Weapon"
    Engine::TemplateRef Rocket;                    // copied under the launcher for each shot
    Engine::Vec2 RocketPosition{};                 // where the rocket starts, in the launcher's space
    Engine::Ref<Engine::ParticleSystem> Particle;  // muzzle burst
    std::string ChargeSound = "click";
    std::string LaunchSound = "fireball";
    std::vector<Engine::Ref<Engine::SpriteRenderer>> Lamps;
    // Colour pairs of the shots, Main and Flash at the same index.
    std::vector<Engine::Color> MainColors, FlashColors;
    // Kick of each shot (an impulse back along the barrel): in a hand, and lying loose.
    float HeldRecoil = 30;
    float LooseRecoil = 7;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { subs.Dispose(); }

    void Launch();
    int Launched() const { return launched; }
    const ColorPair& CurrentColor() const { return currentColor; }
    Firework* LastRocket() const { return lastRocket.Get(); }

private:
    Engine::Routine Cycle();
    void CheckFall();
    ColorPair PickColor() const;

    ColorPair currentColor;
    int launched = 0;
    Engine::Ref<Firework> lastRocket;
    Engine::Subscription fallCheck;
    Engine::SubscriptionBag subs;
};

}  // namespace Code
