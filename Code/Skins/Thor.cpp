/*
 * Main waits for the fighter's release, then starts a Series every 6 s; a Series calls Strike
 * three times, and each bolt that appears gets a Fade routine to remove it. The routines overlap,
 * so the delays inside a series do not lengthen the 6 s period.
 */
#include "Code/Skins/Thor.h"

#include "Code/Misc/Explosion.h"
#include "Code/SoundPlayer.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Thor::VisitFields(Engine::FieldVisitor& v) {
    v("LightningTemplate", LightningTemplate);
    v("Man", Man);
    v("Layers", Layers);
    v("Sounds", Sounds);
}

void Thor::Start() { StartRoutine(Main()); }

Engine::Routine Thor::Main() {
    if (!Man) co_return;
    if (BodyPart* torso = Man->Torso1()) man = torso->gameObject();
    // The side is taken from the sign of the fighter's x scale and fixed here for the life of the
    // routine.
    direction = Man->transform().LossyScale().x >= 0 ? 1.5f : -1.5f;
    while (Man && !Man->CanMove()) co_await Engine::Wait::Seconds(0.5f);
    co_await Engine::Wait::Seconds(2);
    for (;;) {
        // Death is tested between series, not between the strikes of one.
        if (!Man || Man->IsDead()) co_return;
        ++seriesStarted;
        StartRoutine(Series());
        co_await Engine::Wait::Seconds(6);
    }
}

Engine::Routine Thor::Series() {
    for (int k = 0; k < 3; ++k) {
        Strike(k);
        co_await Engine::Wait::Seconds(0.2f);
    }
}

Engine::Routine Thor::Fade(Engine::Ref<Engine::GameObject> bolt) {
    co_await Engine::Wait::Seconds(0.35f);
    // The bolt may already be gone after the wait, so the Ref is tested first.
    if (bolt) GetScene()->Destroy(bolt.Get());
}

bool Thor::Strike(int k) {
    if (!man) return false;
    Engine::RaycastHit2D hit;
    bool found = false;
    // Up to four random spots are tried for ground. With the torso at (10, 0) and direction 1.5, a
    // ray starts at x 9.5 to 13.5 and y 2, and reaches down to y -2. If all four miss, the strike
    // is dropped without effect or sound.
    for (int attempt = 0; attempt < 4 && !found; ++attempt) {
        const Engine::Vec2 start =
            man->transform.Position() + Engine::Vec2{Engine::Random::Range(-2.f, 2.f) + direction, 2};
        found = Engine::Physics2D::Raycast(start, {0, -1}, 4, hit, Layers);
    }
    if (!found) return false;
    Engine::GameObject* bolt = Engine::Templates::Instantiate(LightningTemplate, hit.point);
    if (!bolt) return false;
    ++strikesLanded;
    if (auto* explosion = bolt->GetComponent<Explosion>()) explosion->ExplodeLightning();
    StartRoutine(Fade(bolt));
    if (SoundPlayer* sound = SoundPlayer::Instance(); sound && size_t(k) < Sounds.size())
        sound->Play(Sounds[size_t(k)]);
    return true;
}

BRAWLICK_REGISTER_COMPONENT(Thor, "Thor");

}  // namespace Code
