/*
 * Adds a burning state to the basic weapon. OnCollisionEnter counts hard blows in hitCount while a
 * repeating timer drains it, so only a quick flurry reaches ten and calls Fire. Fire raises Damage
 * by half for 5 s, and StopFire restores the value saved in Start. Without a FireParticle the fist
 * never counts or burns.
 */
#include "Code/Weapon/Fist.h"

#include "Code/Extensions/Delay.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tweens.h"

namespace Code {

void Fist::VisitFields(Engine::FieldVisitor& v) {
    Weapon::VisitFields(v);
    v("FireParticle", FireParticle);
    v("Glove", Glove);
    v("CoolingSpeed", CoolingSpeed);
}

void Fist::Start() {
    initDamage = Damage;
    canFire = static_cast<bool>(FireParticle);
    if (!canFire) return;
    auto drain = [this] {
        if (hitCount > 0) --hitCount;
    };
    drain();
    // At the default 0.25 s the count loses 4 a second, so blows must land faster than that to
    // build up to ten.
    cooling = Interval::Repeat(CoolingSpeed, drain);
    subs.Add(cooling);
}

void Fist::OnCollisionEnter(const Engine::Collision2D& c) {
    // Every contact is processed as a weapon hit, including those the flurry count below ignores.
    ProcessCollision(c, Rigidbody.Get(), false);
    // Only blows count: a hand resting on the floor or on a weapon touches it again and again.
    if (!canFire || hitCount > 9 || c.relativeVelocity.SqrMagnitude() < kMinHitSqrSpeed) return;
    ++hitCount;
    if (hitCount == 10) Fire();
}

void Fist::Fire() {
    // A new flurry during the burn skips this block and only renews the timer. Damage is worked
    // out from initDamage, so it never compounds: 10 becomes 15, not 22.5.
    if (!isFired) {
        Damage = initDamage * 1.5f;
        if (Engine::SpriteRenderer* g = Glove.Get()) {
            Engine::Ref<Engine::SpriteRenderer> ref = g;
            Engine::Tweens::To([ref] { return ref ? ref->color : Engine::Color{}; },
                               [ref](Engine::Color c) {
                                   if (ref) ref->color = c;
                               },
                               Engine::Color{0.2f, 0.2f, 0.2f, 1}, 5)
                .SetLink(g);
        }
        if (auto* s = SoundPlayer::Instance()) s->PlayFireball();
    }
    if (FireParticle) FireParticle->Play();
    isFired = true;
    // Without dropping the old timer, it would put out a renewed fire early.
    fireEnd.Dispose();
    fireEnd = Delay::For(5.f, [this] { StopFire(); });
    subs.Add(fireEnd);
}

void Fist::StopFire() {
    if (FireParticle) FireParticle->Stop();
    isFired = false;
    Damage = initDamage;
}

BRAWLICK_REGISTER_COMPONENT(Fist, "Fist");

}  // namespace Code
