/*
 * Start launches two independent coroutines that loop without end once their data has passed a
 * check: one recolours the gloves, the other opens and closes the beam by tweening the ray's x
 * scale. The beam loop calls Recoil and MediumShake itself, so its waits set the rhythm of sound,
 * shake and recoil together.
 */
#include "Code/Skins/Freeman.h"

#include "Code/Misc/CameraShake.h"
#include "Code/SoundPlayer.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code {

void Freeman::VisitFields(Engine::FieldVisitor& v) {
    v("Man", Man);
    v("Ray", Ray);
    v("Laser", Laser);
    v("Head", Head);
    v("Glove1", Glove1);
    v("Glove2", Glove2);
    v("Colors", Colors);
    v("DeltaTime", DeltaTime);
}

void Freeman::Start() {
    StartRoutine(Beam());
    StartRoutine(Gloves());
}

Engine::Routine Freeman::Gloves() {
    // An empty list would make the modulo below divide by zero. The negated test turns away zero,
    // negative and NaN intervals alike.
    if (Colors.empty() || !(DeltaTime > 0)) co_return;
    for (size_t i = 0;; i = (i + 1) % Colors.size()) {
        for (auto* glove : {Glove1.Get(), Glove2.Get()})
            if (glove) glove->color = Colors[i];
        co_await Engine::Wait::Seconds(DeltaTime);
    }
}

static void MediumShake() {
    if (auto* shake = CameraShake::Instance()) shake->ExplosionMediumShake();
}

void Freeman::Recoil() {
    if (Head) Head->AddForce(Head->transform().Right() * -10.f, Engine::ForceMode2D::Impulse);
}

Engine::Routine Freeman::Beam() {
    while (Man && !Man->CanMove()) co_await Engine::Wait::Seconds(0.5f);
    co_await Engine::Wait::Seconds(2);
    if (!Ray) co_return;
    Engine::Transform& ray = Ray->transform;
    for (;;) {
        ++beamsFired;
        if (SoundPlayer* sound = SoundPlayer::Instance(); sound && !Laser.empty()) sound->Play(Laser);
        Ray->SetActive(true);
        ray.localScale.x = 0;
        Engine::Tweens::Scale(ray, Engine::Vec3{1, ray.localScale.y, ray.localScale.z}, 0.1f);
        Recoil();
        MediumShake();
        // Nineteen waits here and the one after the loop make 20 x 0.1 s = 2 s, the opening tween
        // included.
        for (int i = 0; i < 19; ++i) {
            co_await Engine::Wait::Seconds(0.1f);
            MediumShake();
        }
        co_await Engine::Wait::Seconds(0.1f);
        // The closing tween completes while this coroutine is in its long wait, so the callback
        // holds a Ref and tests it before recoiling.
        Engine::Ref<Freeman> self(this);
        Engine::Tweens::Scale(ray, Engine::Vec3{0, ray.localScale.y, ray.localScale.z}, 0.1f).OnComplete([self] {
            if (self) self->Recoil();
        });
        co_await Engine::Wait::Seconds(6);
    }
}

BRAWLICK_REGISTER_COMPONENT(Freeman, "Freeman");

}  // namespace Code
