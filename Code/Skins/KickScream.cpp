/*
 * A kick event calls Play, which sounds a clip, clears canScream and sets a cool-down that
 * FixedUpdate counts off in physics steps. MrSpeed replaces Play alone and inherits the
 * subscription and the countdown, so its version must also set canScream and time.
 */
#include "Code/Skins/KickScream.h"

#include "Code/Extensions/ArrayExtensions.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code {

void KickScream::VisitFields(Engine::FieldVisitor& v) { v("Scream", Scream); }

void KickScream::Init(InputBase* in, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) {
    Inputable::Init(in, subs, colliders);
    // Play is virtual, so this one subscription also serves MrSpeed. The lambda captures this, so
    // the subscription held in subs must not outlive the component.
    if (in) subs.Add(in->KickSubject.Subscribe([this] { Play(); }));
}

void KickScream::Play() {
    if (!canScream) return;
    if (SoundPlayer* sound = SoundPlayer::Instance()) sound->Play(Scream);
    canScream = false;
    time = 3;
}

void KickScream::FixedUpdate() {
    if (canScream) return;
    // The step that takes time to zero or below does not yet allow a scream; the step after it
    // does.
    if (time > 0) time -= Engine::Time::FixedDeltaTime();
    else canScream = true;
}

void MrSpeed::VisitFields(Engine::FieldVisitor& v) {
    KickScream::VisitFields(v);
    v("Screams", Screams);
    v("Lips", Lips);
}

void MrSpeed::Play() {
    if (!canScream) return;
    if (SoundPlayer* sound = SoundPlayer::Instance(); sound && !Screams.empty())
        sound->Play(Screams[size_t(Engine::Random::Range(0, int(Screams.size())))]);
    // The cool-down starts even if no clip could be played, and before the Lips test, so a figure
    // without lips is limited too.
    canScream = false;
    time = Engine::Random::Range(0.1f, 0.3f);
    if (!Lips) return;
    Engine::Transform& lips = Lips->transform;
    Engine::Sequence s = Engine::Tweens::NewSequence();
    // Each Join runs alongside the Append before it: the lips move out and widen for 0.07 s, then
    // draw back and shrink for 0.07 s.
    s.Append(Engine::Tweens::MoveLocal(lips, {1.5f, -0.45f, 0}, 0.07f));
    s.Join(Engine::Tweens::Scale(lips, Engine::Vec3{1.5f, 1.2f, 0}, 0.07f));
    s.Append(Engine::Tweens::MoveLocal(lips, {0.7f, -0.32f, 0}, 0.07f));
    s.Join(Engine::Tweens::Scale(lips, Engine::Vec3{0.6f, 0.6f, 0}, 0.07f));
}

void MrSpeed::Bark() {
    if (!Lips) return;
    Lips->transform.localPosition = {1.75f, 0, 0};
    Lips->transform.localScale = {1.5f, 1.2f, 0};
}

BRAWLICK_REGISTER_COMPONENT(KickScream, "KickScream");
BRAWLICK_REGISTER_COMPONENT(MrSpeed, "MrSpeed");

}  // namespace Code
