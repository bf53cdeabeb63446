/*
 * Gives a ragdoll fighter its life cycle, from set-up through damage to death or being stripped to
 * a plain figure. Init must run before health, direction or input mean anything: it stores the
 * facing sign and scale, then prepares body, hands and helmet in that order. Segments receive the
 * fighter through ReportTo, and Damage drains the shared health until it calls Die. Die raises
 * isDead, which turns later hits and repeated deaths into no-ops, and drops the subscriptions Init
 * collected. Segments are reached through virtual accessors that may return null, so loops test
 * each pointer.
 */
#include "Code/Stickman.h"

#include <algorithm>
#include <cmath>

#include "Code/Grabbing.h"
#include "Code/Input/InputBase.h"
#include "Code/Misc/Helmet.h"
#include "Code/Misc/WavingFists.h"
#include "Code/Skins/Inputable.h"
#include "Code/UI/StatWidget.h"
#include "Code/Weapon/Fist.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace Code {

using Engine::Collider2D;

void Stickman::VisitFields(Engine::FieldVisitor& v) {
    VisitItemFields(v, *this);
    v("IsBoss", IsBoss);
    v("BodyParts", BodyParts);
    v("Grabbing", GrabbingHands);
    v("GrabCircles", GrabCircles);
    v("FixLegsOnStart", FixLegsOnStart);
    v("GrabOnStart", GrabOnStart);
    v("WeakBalance", WeakBalance);
    v("Move", Move);
    v("MoveForce", MoveForce);
    v("MoveJumpInterval", MoveJumpInterval);
    v("ArmRotationSpeed", ArmRotationSpeed);
    v("JumpForce", JumpForce);
    v("KickTorque", KickTorque);
    v("InitHealth", InitHealth);
    v("GroundCheckDistance", GroundCheckDistance);
    v("YouText", YouText);
    v("HealthWidget", HealthWidget);
    v("WavingFists", WavingFistsComponent);
    v("SkullParticles", SkullParticles);
    v("JumpCurve", JumpCurve);
    v("FieldOfView_Bot", FieldOfView_Bot);
    v("Helmet", HelmetComponent);
    v("EyeDot", EyeDot);
    v("EyeCross", EyeCross);
    v("BossEyeShine", BossEyeShine);
    v("Inputable", InputableAddOn);
    v("UniqueWeapon", UniqueWeapon);
}

void Stickman::Awake() {
    colliders.clear();
    for (auto& p : BodyParts)
        if (p && p->Collider()) colliders.push_back(p->Collider());
    // The exact type test limits the thirteen-segment check to the base class; derived body
    // variants may have other layouts.
    if (BodyParts.size() < 13 && typeid(*this) == typeid(Stickman))
        Engine::Log::Error("Stickman '" + gameObject()->name + "': expected 13 body parts, found " +
                           std::to_string(BodyParts.size()));
}

InputBase* Stickman::Input() const { return input.Get(); }
Grabbing* Stickman::Grabbing1() const { return GrabbingHands.size() > 0 ? GrabbingHands[0].Get() : nullptr; }
Grabbing* Stickman::Grabbing2() const { return GrabbingHands.size() > 1 ? GrabbingHands[1].Get() : nullptr; }

void Stickman::Init(InputBase* in, std::vector<WeaponIgnorable*> ignorables, bool pvp) {
    // ArmRotationSpeed is multiplied by the sign in place, so a second pass would turn a mirrored
    // fighter's arms back the wrong way.
    if (inited) {
        Engine::Log::Warning("Stickman '" + gameObject()->name + "': Init called twice; ignored");
        return;
    }
    inited = true;
    input = in;
    weaponIgnorables = std::move(ignorables);
    isPvP = pvp;
    const float a = transform().LossyScale().x >= 0 ? 1.f : -1.f;
    bodyScale = std::fabs(transform().LossyScale().x);
    jumpMoveTime = MoveJumpInterval;
    initHealth = InitHealth;
    health = InitHealth;
    moveForce = a * MoveForce;
    sign = a;
    ArmRotationSpeed = a * ArmRotationSpeed;
    accelerationDelta = a;
    isPlayer = gameObject()->CompareTag("Player");
    // Rebuilt from scratch so entries from Awake are not doubled. It has to precede InitBody,
    // whose collision set-up walks this list.
    colliders.clear();
    for (auto& p : BodyParts)
        if (p && p->Collider()) colliders.push_back(p->Collider());
    InitBody();
    InitControl();
    InitHelmet();
    StartRoutine(CheckDeathY());
    // DeathSubject is closed with the rest of the fighter's subscriptions (see Die).
    subs.Add(Engine::Subscription([this] { DeathSubject.Dispose(); }));
    if (!isPlayer) Init_Bot();
    else if (InputableAddOn) InputableAddOn->Init(in, subs, colliders);
    // Comes after InitControl, so the hands' grab subscriptions already exist when the first grab
    // happens.
    if (GrabOnStart) {
        Grab();
        DestroyWavingFists();
    }
}

void Stickman::InitBody() {
    IgnoreArmLegCollision();
    for (auto& p : BodyParts)
        if (p) p->ReportTo(this);
    // The probe distance carries the facing sign: 0.2 on a mirrored figure of scale 1.3 becomes
    // -0.26.
    if (LegBack2()) LegBack2()->SetGroundCheckDistance(sign * bodyScale * GroundCheckDistance);
    if (LegForward2()) LegForward2()->SetGroundCheckDistance(sign * bodyScale * GroundCheckDistance);
    // A mirrored figure's joints turn the other way, so every limb's limits mirror with it (the
    // hips' limits are lopsided: free outward, tight inward).
    if (sign < 0)
        for (BodyPart* limb : Limbs())
            if (limb) limb->RevertJointLimits();
    if (FixLegsOnStart) FixLegs();
}

// Hand events are wired for bots and players alike, while jump, kick and ungrab input is wired
// only for a player that has an input.
void Stickman::InitControl() {
    if (isDead) return;
    for (auto& h : GrabbingHands) {
        if (!h) continue;
        h->Init(!isPlayer, isPvP);
        subs.Add(h->GrabbedSubject.Subscribe([this](Weapon* const& w) { OnGrabbed(w, true); }));
        subs.Add(h->UngrabbedSubject.Subscribe([this](Weapon* const& w) { OnGrabbed(w, false); }));
        subs.Add(h->GrabbedFloorSubject.Subscribe([this](const bool& v) { isGrabFloor = v; }));
    }
    if (!isPlayer || !input) return;
    ObserveFirstGrab();
    subs.Add(input->JumpSubject.Subscribe([this] { Jump(); }));
    subs.Add(input->KickSubject.Subscribe([this] { Kick(); }));
    subs.Add(input->UngrabSubject.Subscribe([this] { Ungrab(); }));
}

void Stickman::InitHelmet() {
    if (HelmetComponent && HelmetComponent->gameObject()->ActiveInHierarchy() && Head())
        HelmetComponent->SetHead(Head(), isPlayer);
}

std::optional<float> Stickman::Damage(BodyPart* bodyPart, float damage) {
    if (isDead || cantBeDamaged) return std::nullopt;
    health -= bodyPart->DamageFactor * damage;
    if (health <= 0) {
        Die();
    } else if (!isPlayer && damage > UngrabDamage() && Engine::Random::Value() < 0.5f) {
        Ungrab();
    }
    if (HealthWidget) HealthWidget->Set(health / InitHealth);
    return health / InitHealth;
}

void Stickman::Die() {
    if (isDead) return;
    health = 0;
    // Set before any other step, so a call that leads back into Die or Damage returns at once.
    isDead = true;
    if (EyeDot) {
        EyeDot->SetActive(false);
        if (EyeCross) {
            EyeCross->SetActive(true);
            if (Engine::Transform* p = EyeCross->transform.Parent())
                if (auto* hinge = p->Owner()->GetComponent<Engine::HingeJoint2D>()) hinge->SetUseLimits(true);
        }
    }
    for (BodyPart* p : Hands())
        if (p) p->DisableJointLimits();
    for (BodyPart* p : AllExceptHands())
        if (p) p->DeadJointLimits();
    for (auto& p : BodyParts)
        if (p) p->DeadMass();
    DestroyWavingFists();
    if (HealthWidget) HealthWidget->gameObject()->SetActive(false);
    if (isPlayer) {
        StopFightingEverywhere();
    } else {
        StopBotActivity();
        Ungrab();
        if (IsBoss && BossEyeShine) BossEyeShine->SetActive(false);
    }
    if (SkullParticles) SkullParticles->Play();
    Ungrab();
    DestroyFists();
    if (input) input->DeactivateGrabTip();
    // Must precede the Clear below, which also disposes DeathSubject; listeners would otherwise
    // miss the death.
    DeathSubject.Publish();
    subs.Clear();
}

// A player's death halts all fighters found in the scene, this one included, by stopping their
// routines and arm rotation.
void Stickman::StopFightingEverywhere() {
    for (Stickman* s : GetScene()->FindAll<Stickman>()) {
        s->isFighting = false;
        s->armRotationAcceleration = 0;
        s->StopAllRoutines();
    }
}

// Kills a fighter whose body drops below y = -7, polling every 0.3 seconds rather than every
// frame.
Engine::Routine Stickman::CheckDeathY() {
    for (;;) {
        if (isDead) co_return;
        if (PhysicsPosition().y < -7) {
            Die();
            co_return;
        }
        co_await Engine::Wait::Seconds(0.3f);
    }
}

// Scales from the value captured by Init, so calls do not compound: with 1000, a factor of 1.5 and
// then 2 gives 2000, not 3000. It also refills health, and needs Init to have run.
void Stickman::MultiplyHealth(float factor) {
    InitHealth = initHealth * factor;
    health = InitHealth;
    if (HealthWidget) HealthWidget->Set(1);
}

// Allows movement and removes the joints FixLegs added; clearing the flag makes a later call skip
// that removal.
void Stickman::WakeUp() {
    canMove = true;
    if (isPlayer && YouText) YouText->SetActive(false);
    if (FixLegsOnStart) {
        FixLegsOnStart = false;
        for (auto& j : fixLegJoints)
            if (j) GetScene()->Destroy(j.Get());
    }
}

void Stickman::FixLegs() {
    BodyPart* legs[2] = {LegBack2(), LegForward2()};
    for (int i = 0; i < 2; ++i) {
        if (!legs[i]) continue;
        auto* fj = legs[i]->gameObject()->AddComponent<Engine::FixedJoint2D>();
        fj->SetAnchor({1, 0});
        fixLegJoints[i] = fj;
    }
}

// Turns the fighter into a figure without fighting parts. The component itself is destroyed last,
// after the steps that still read its members.
void Stickman::RemovePhysics() {
    for (auto& p : BodyParts)
        if (p) p->RemovePhysics();
    if (HelmetComponent) HelmetComponent->RemovePhysics();
    std::vector<Grabbing*> hands;
    gameObject()->GetComponentsInChildren(hands);
    for (Grabbing* g : hands) GetScene()->Destroy(g);
    DestroyFists();
    if (HealthWidget) GetScene()->Destroy(HealthWidget->gameObject());
    GetScene()->Destroy(this);
}

void Stickman::DestroyWavingFists() {
    if (WavingFistsComponent) {
        GetScene()->Destroy(WavingFistsComponent.Get());
        // Emptying the reference makes repeated calls harmless, as when Die follows a grab on
        // start.
        WavingFistsComponent.Reset();
    }
}

void Stickman::DestroyFists() {
    for (BodyPart* p : {Arm1(), Arm2(), LegBack2()}) {
        if (!p) continue;
        if (auto* f = p->GetComponent<Fist>()) GetScene()->Destroy(f);
    }
}

// A fighter destroyed while alive never reached the Clear in Die, so its callbacks, which capture
// this object, are released here.
void Stickman::OnDestroy() { subs.Dispose(); }

// A missing hand counts as unavailable, so a fighter with no hands cannot grab.
bool Stickman::CanGrab() const {
    Grabbing* a = Grabbing1();
    Grabbing* b = Grabbing2();
    return (a && !a->IsGrabbed()) || (b && !b->IsGrabbed());
}

// Follows the lowest torso segment, falling back to the root's transform when there is none.
Engine::Vec2 Stickman::PhysicsPosition() const {
    BodyPart* t = Torso4();
    return t ? t->Position() : transform().Position();
}

// Fallen means the head is less than 0.2 above the lowest torso segment, which includes hanging
// below it. With the head at 1.1 and the torso at 1.0 the result is true; without a head it is
// false.
bool Stickman::IsFallen() const {
    BodyPart* h = Head();
    if (!h) return false;
    return h->transform().Position().y - PhysicsPosition().y < 0.2f;
}

// Entries may be null when a segment is absent, here and in the two lists below.
std::vector<BodyPart*> Stickman::Hands() const { return {Shoulder1(), Arm1(), Shoulder2(), Arm2()}; }

std::vector<BodyPart*> Stickman::AllExceptHands() const {
    return {Head(), Torso1(), Torso2(), Torso3(), Torso4(), LegBack1(), LegBack2(), LegForward1(), LegForward2()};
}

std::vector<BodyPart*> Stickman::Limbs() const {
    return {LegBack1(), LegBack2(), LegForward1(), LegForward2(), Shoulder1(), Arm1(), Shoulder2(), Arm2()};
}

// Collision bookkeeping ---------------------------------------------------------------------

void Stickman::IgnoreCollision(Collider2D* collider, bool value) {
    if (!collider) return;
    // The collider may belong to this same body, as in IgnoreArmLegCollision, so it is never
    // paired with itself.
    for (Collider2D* c : colliders)
        if (c && c != collider) Engine::Physics2D::IgnoreCollision(collider, c, value);
    // The hat's collider is handled separately because the list holds only those of BodyParts.
    if (HelmetComponent && HelmetComponent->HatCollider)
        Engine::Physics2D::IgnoreCollision(collider, HelmetComponent->HatCollider.Get(), value);
}

void Stickman::IgnoreCollision(const std::vector<Collider2D*>& list, bool value) {
    for (Collider2D* c : list) IgnoreCollision(c, value);
}

// Affects arms and legs only; the head and torso keep their current collision state.
void Stickman::IgnoreCollisionWithLimbs(const std::vector<Collider2D*>& list, bool value) {
    for (Collider2D* c : list)
        for (BodyPart* limb : Limbs())
            if (c && limb && limb->Collider()) Engine::Physics2D::IgnoreCollision(c, limb->Collider(), value);
}

void Stickman::IgnoreCollisionArms(const std::vector<Collider2D*>& list) {
    for (Collider2D* c : list)
        for (BodyPart* arm : {Arm1(), Arm2()})
            if (c && arm && arm->Collider()) Engine::Physics2D::IgnoreCollision(c, arm->Collider(), true);
}

// Arms and shoulders ignore the whole body, while legs ignore only the opposite leg, plus the head
// for the forward lower leg. Leg contact with the torso is left as it was.
void Stickman::IgnoreArmLegCollision() {
    for (BodyPart* hand : Hands())
        if (hand && hand->Collider()) IgnoreCollision(hand->Collider(), true);
    auto pair = [](BodyPart* a, BodyPart* b) {
        if (a && b && a->Collider() && b->Collider())
            Engine::Physics2D::IgnoreCollision(a->Collider(), b->Collider(), true);
    };
    pair(LegForward2(), Head());
    pair(LegForward1(), LegBack1());
    pair(LegForward1(), LegBack2());
    pair(LegForward2(), LegBack1());
    pair(LegForward2(), LegBack2());
}

BRAWLICK_REGISTER_COMPONENT(Stickman, "Stickman");

}  // namespace Code
