/*
 * Turns a touch at a hand's grip point into a hinge joint on the touched body, and undoes it
 * again. TryGrab chooses a collider and goes through JoinWeapon, JoinWeaponPart or straight to
 * Join, which makes the joint; TryUngrab takes the hold apart, and a breaking joint ends there
 * too. The members isGrabbed, joint and weapon describe the hold together, and a grab of scenery
 * does not set weapon. In between, FixedUpdate checks whether the held body is also tied to
 * something else and changes how the fighters' segments turn.
 */
#include "Code/Grabbing.h"

#include "Code/Env/Floor.h"
#include "Code/Extensions/Delay.h"
#include "Code/SoundPlayer.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

namespace {
// Counts from 1, so the field's default of 0 marks a hand that has not been through Awake. Weapons
// are told this id on Grab and Ungrab to tell hands apart.
int g_nextHandId = 1;
}

void Grabbing::VisitFields(Engine::FieldVisitor& v) {
    v("Point", Point);
    v("LayerMask", LayerMask);
    v("Particle", Particle);
    v("OrderInLayer", OrderInLayer);
}

void Grabbing::Awake() { id = g_nextHandId++; }

void Grabbing::OnDestroy() {
    // The held bodies may belong to another fighter and outlive this hand, so their turning is
    // given back first.
    HoldTurnAboutCentre(false);
    subs.Dispose();
    GrabbedSubject.Dispose();
    UngrabbedSubject.Dispose();
    GrabbedFloorSubject.Dispose();
}

void Grabbing::Init(bool bot, bool pvp) {
    isBot = bot;
    isPvP = pvp;
}

Weapon* Grabbing::HeldWeapon() const { return weapon.Get(); }

Engine::Vec2 Grabbing::Position() const { return Point ? Point->transform.Position() : transform().Position(); }

bool Grabbing::TryGrab() {
    if (isGrabbed || !canGrab) return false;
    // Searches a circle of radius 0.15 around the grip point and stores at most as many hits as
    // collides has slots.
    const int n = Engine::Physics2D::OverlapCircle(Position(), 0.15f, collides.data(),
                                                   static_cast<int>(collides.size()), LayerMask);
    // The first thing touched that is not a segment of this hand's own fighter (weapons
    // authored inside a fighter's template can still be picked up).
    const Stickman* own = OwnFighter();
    auto ownSegment = [own](Engine::Collider2D* c) {
        const BodyPart* part = own ? c->gameObject()->GetComponentInParent<BodyPart>() : nullptr;
        return part && part->GetComponentInParent<Stickman>() == own;
    };
    Engine::Collider2D* hit = nullptr;
    for (int i = 0; i < n && !hit; ++i)
        if (collides[i] && !ownSegment(collides[i])) hit = collides[i];
    if (!hit) return false;
    Engine::GameObject* go = hit->gameObject();
    auto* body = go->GetComponentInParent<Engine::Rigidbody2D>();
    // A joint needs a body to connect to, so a collider without one cannot be grabbed.
    if (!body) return false;
    // A fist is part of its fighter, never picked up: the hand holds the segment like scenery.
    if (auto* w = go->GetComponent<Weapon>(); w && w->IsGrabbable()) {
        JoinWeapon(w, false);
    } else if (auto* part = go->GetComponent<WeaponPart>()) {
        // The joint goes to the piece that was touched, while the weapon recorded as held is the
        // piece's owner.
        JoinWeaponPart(part);
    } else {
        Join(body, false);
        if (go->GetComponent<Floor>()) GrabbedFloorSubject.Publish(true);
    }
    return true;
}

const Stickman* Grabbing::OwnFighter() const {
    const Stickman* known = ownFighter.Get();
    // Looks the fighter up again when none is cached or the hand has been moved out from under the
    // cached one. A hand with no fighter above it repeats the search on every call.
    if (!known || !transform().IsChildOf(&known->transform())) ownFighter = GetComponentInParent<Stickman>();
    return ownFighter.Get();
}

bool Grabbing::IsHoldAnchoredElsewhere() const {
    const Engine::Rigidbody2D* body = joint ? joint->connectedBody() : nullptr;
    // A body that physics does not push, such as a static floor, never counts, so holding on to it
    // leaves the segments' turning as it was.
    if (!body || body->isStatic() || body->isKinematic()) return false;
    const Weapon* w = weapon.Get();
    if (!w) return true;  // another fighter's segment or a loose body
    if (w->IsStuck()) return true;
    // Joints on the held body other than the weapon's own hinges: another fighter's hand, or
    // this fighter's other hand at a second grip point (both arms then strain one loop).
    const Stickman* own = OwnFighter();
    for (const Engine::Joint2D* j : body->Joints()) {
        if (j == joint.Get()) continue;
        const Engine::Rigidbody2D* a = j->attachedRigidbody();
        // Takes the far end of the joint, whichever side the held body is on. A joint with no body
        // at the far end counts as an anchor.
        const Engine::Rigidbody2D* other = a == body ? j->connectedBody() : a;
        if (!other) return true;
        // The second test makes sure this joint is that hand's current grip and not some other
        // joint on the same object.
        if (const auto* hand = j->GetComponent<Grabbing>(); hand && hand->joint.Get() == j) {
            if (hand->OwnFighter() != own) return true;
            // Both anchors are in the held body's own space, so they can be compared directly:
            // grips 0.05 apart pass as one, grips 0.3 apart close a loop through both arms.
            if ((hand->joint->connectedAnchor() - joint->connectedAnchor()).Magnitude() > SharedGripSpan) return true;
            continue;
        }
        if (other->GetComponentInParent<Weapon>() == w) continue;
        return true;
    }
    return false;
}

void Grabbing::HoldTurnAboutCentre(bool hold) {
    // Repeated calls with the same value do nothing, so each body gets one release for each hold
    // from this hand.
    if (hold == turnHeld) return;
    turnHeld = hold;
    if (hold) {
        auto add = [this](const Stickman* fighter) {
            if (!fighter) return;
            for (const auto& part : fighter->BodyParts)
                if (part && part->Rigidbody) centreTurnBodies.push_back(part->Rigidbody);
        };
        const Stickman* own = OwnFighter();
        add(own);
        const Engine::Rigidbody2D* held = joint ? joint->connectedBody() : nullptr;
        const Stickman* other = held ? held->GetComponentInParent<Stickman>() : nullptr;
        if (other != own) add(other);
    }
    // The list is filled when the hold begins and reused for the release, because by then the
    // joint that led to the other fighter may be gone.
    for (auto& b : centreTurnBodies)
        if (b) b->HoldTurnAboutCentre(hold);
    if (!hold) centreTurnBodies.clear();
}

void Grabbing::FixedUpdate() { HoldTurnAboutCentre(isGrabbed && IsHoldAnchoredElsewhere()); }

void Grabbing::JoinWeapon(Weapon* w, bool isFront) {
    if (!w) return;
    weapon = w;
    // Only the first hand on a weapon moves it into place and switches its physics on; a second
    // hand joins it where it is.
    if (!w->IsGrabbed()) {
        // This must come before Join, which works out the connected anchor from where the weapon's
        // body is at that moment.
        if (Point) w->FitPosition(Point->transform);
        w->EnablePhysics(OrderInLayer);
        w->Grab(id, isBot || isPvP);
    }
    Join(w->Rigidbody.Get(), isFront);
    // Replaces the limits Join has just set, so a shield cannot swing in the hand. It has to
    // follow Join, since limits are ignored without a joint.
    if (w->IsShield) ZeroLimitJoint();
    GrabbedSubject.Publish(w);
}

void Grabbing::JoinWeaponPart(WeaponPart* part) {
    Weapon* w = part->OwnerWeapon.Get();
    if (!w) return;
    weapon = w;
    // Unlike JoinWeapon, this does not fit the weapon to the hand: it is held by the touched
    // piece, where it lies.
    if (!w->IsGrabbed()) {
        w->EnablePhysics(OrderInLayer);
        w->Grab(id, isBot || isPvP);
    }
    Join(part->GetRigidbody(), false);
    GrabbedSubject.Publish(w);
}

void Grabbing::Join(Engine::Rigidbody2D* body, bool isFront) {
    if (!body) return;
    auto* hinge = gameObject()->AddComponent<Engine::HingeJoint2D>();
    joint = hinge;
    Engine::Vec2 pointLocal = Point ? Point->transform.localPosition.XY() : Engine::Vec2{};
    // Only the x of the grip point is used, so a point at (0.4, 0.1) gives the anchor (0.4, 0) on
    // the forearm's axis.
    hinge->SetAnchor({pointLocal.x, 0});
    hinge->SetUseLimits(true);
    // Switched off so that the connected anchor set below stands instead of one computed by the
    // joint.
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedBody(body);
    hinge->SetConnectedAnchor(body->transform().InverseTransformPoint(Position()));
    hinge->SetBreakForce(2000);
    // Must be set before the limits, because SetLimits ignores a hand that is not holding.
    isGrabbed = true;
    if (isFront) FrontLimitJoint();
    else BackLimitJoint();
    if (Particle) Particle->Play();
    if (auto* sp = SoundPlayer::Instance()) sp->PlayPop();
}

void Grabbing::TryUngrab() {
    if (!isGrabbed) return;
    // Lowered first, so a listener that calls back into TryUngrab returns at once.
    isGrabbed = false;
    if (joint) GetScene()->Destroy(joint.Get());
    joint.Reset();
    HoldTurnAboutCentre(false);
    if (Weapon* w = weapon.Get()) {
        w->Ungrab(id, isPvP);
        UngrabbedSubject.Publish(w);
        weapon.Reset();
        return;
    }
    weapon.Reset();
    GrabbedFloorSubject.Publish(false);
    // After letting go of anything but a weapon the hand cannot grab for 0.1 s, or it could catch
    // the same surface again at once. The weapon path returns earlier and has no such wait.
    canGrab = false;
    subs.Add(Delay::For(0.1f, [this] { canGrab = true; }));
}

void Grabbing::EquipWeapon(Weapon* w) {
    // The hand keeps a single joint reference, so the old hold must end before a new one starts.
    // Passing null just empties the hand.
    TryUngrab();
    JoinWeapon(w, true);
}

void Grabbing::OnJointBreak(Engine::Joint2D* broken) {
    // Forgetting the broken joint first keeps TryUngrab from destroying it as well.
    if (joint && broken == joint.Get()) joint.Reset();
    TryUngrab();
}

void Grabbing::SetLimits(float min, float max) {
    if (!isGrabbed || !joint) return;
    joint->SetLimits(min, max);
}

void Grabbing::ZeroLimitJoint() { SetLimits(0, 0); }
// The front and back ranges mirror each other about zero: a weapon held to the front may turn from
// -90 to 0, one held to the back from 0 to 90.
void Grabbing::FrontLimitJoint() { SetLimits(-90, 0); }
void Grabbing::BackLimitJoint() { SetLimits(0, 90); }

BRAWLICK_REGISTER_COMPONENT(Grabbing, "Grabbing");

}  // namespace Code
