/*
 * Runs a rocket from launch to removal on two timers. Start lights a 1.5 s fuse; Burst then swaps
 * the flying head for the blast and starts a 3 s delay that destroys the whole object, about 4.5 s
 * after Start. Both timers sit in subs, which OnDestroy disposes, because their callbacks hold a
 * bare pointer to this component.
 */
#include "Code/Weapon/Firework.h"

#include "Code/Extensions/Delay.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Code {

void Firework::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("Explosion", BurstExplosion);
    v("Main", Main);
    v("Sparkles", Sparkles);
    v("Flash", Flash);
    v("Ball", Ball);
    v("BallTrail", BallTrail);
    v("Sound", Sound);
}

void Firework::SetColor(const ColorPair& color) {
    for (auto* p : {Main.Get(), Sparkles.Get(), BallTrail.Get()})
        if (p) p->startColor = color.Main;
    if (Flash) Flash->startColor = color.Flash;
}

void Firework::Start() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
    subs.Add(Delay::For(kFuseSeconds, [this] { Burst(); }));
}

void Firework::Burst() {
    hasBurst = true;
    if (Ball) Ball->SetActive(false);
    if (Main) Main->Stop();
    if (BurstExplosion) {
        // Activated before the call, so a blast object kept inactive during the flight is live
        // when it explodes.
        BurstExplosion->gameObject()->SetActive(true);
        BurstExplosion->ExplodeFirework();
    }
    if (auto* sound = SoundPlayer::Instance()) sound->Play(Sound);
    // Out of the simulation, neither gravity nor leftover speed moves the rocket while its sparks
    // fade.
    if (Rigidbody) Rigidbody->SetSimulated(false);
    // A launcher fires for as long as it lasts: spent rockets clear away once their sparks die.
    subs.Add(Delay::For(kSparkSeconds, [this] { GetScene()->Destroy(gameObject()); }));
}

BRAWLICK_REGISTER_COMPONENT(Firework, "Firework");

}  // namespace Code
