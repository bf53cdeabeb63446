// The fighter's hands: grabbing, equipping weapons and the collision bookkeeping of held ones.
#include <cmath>

#include "Code/Env/WeaponIgnorable.h"
#include "Code/Extensions/Delay.h"
#include "Code/Grabbing.h"
#include "Code/Input/InputBase.h"
#include "Code/Misc/Helmet.h"
#include "Code/SDK.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"

namespace Code {

using Engine::Collider2D;

// FixedUpdate calls this on each step while the grab input is held, so TryGrab is repeated, not
// called once per press.
void Stickman::Grab() {
    if (Grabbing* a = Grabbing1()) a->TryGrab();
    if (Grabbing* b = Grabbing2()) b->TryGrab();
}

void Stickman::Ungrab() {
    for (auto& h : GrabbingHands)
        if (h) h->TryUngrab();
}

void Stickman::ShowGrabCircles(bool value) {
    for (auto& s : GrabCircles)
        if (s) s->SetEnabled(value);
}

// Each hand has its own subscription, so one hand's first grab doesn't use up the other's. The
// handles go into subs with the fighter's other subscriptions.
void Stickman::ObserveFirstGrab() {
    for (auto& h : GrabbingHands) {
        if (!h) continue;
        subs.Add(h->GrabbedSubject.SubscribeFirst([](Weapon* const&) { SDK::FirstGrabEvent(); }));
    }
}

// Taking a weapon (value true) and letting it go (false) must mirror each other: ignored pairs,
// the colliders list, the arm factor and the acceleration limit are all set in one branch and
// undone in the other.
void Stickman::OnGrabbed(Weapon* weapon, bool value) {
    if (!weapon) return;
    std::vector<Collider2D*> weaponColliders = weapon->ColliderList();
    // A shield skips this step, so its collisions with the weaponIgnorables stay unchanged.
    if (!weapon->IsShield)
        for (WeaponIgnorable* wi : weaponIgnorables)
            if (wi)
                for (Collider2D* a : weaponColliders)
                    for (Collider2D* b : wi->ColliderList()) Engine::Physics2D::IgnoreCollision(a, b, value);
    if (value) {
        IgnoreCollisionWithWeapon(weapon, true);
        colliders.insert(colliders.end(), weaponColliders.begin(), weaponColliders.end());
        if (isPlayer) {
            Engine::Log::Info("player took " + weapon->gameObject()->templateName);
            weapon->OnGrabbedByPlayer(this);
            if (input) input->ClearWeaponCanBeGrabbed();
        }
        float mass = weapon->Rigidbody ? weapon->Rigidbody->mass() : 0.f;
        // RotateHandForward multiplies the arms' rotation by this factor, so heavier weapons get a
        // stronger swing, growing with the root: mass 0.5 gives 1, mass 2 gives 2, mass 8 gives 4.
        // A weapon without a Rigidbody gives 0, as with empty hands.
        armRotationFactor = std::sqrt(2 * mass);
        accelerationMax = 50;
    } else {
        for (Collider2D* c : weaponColliders) std::erase(colliders, c);
        Engine::Ref<Weapon> ref = weapon;
        // Collisions return 0.1 seconds late, which gives the weapon time to leave the body. It
        // may be destroyed or taken again in that time, so a Ref is captured and EnableCollision
        // checks both.
        subs.Add(Delay::For(0.1f, [this, ref] { EnableCollision(ref); }));
        armRotationFactor = 0;
        accelerationMax = 135;
    }
}

// A shield is ignored through the limb variant, other weapons through the general one. The weapon
// must not be null.
void Stickman::IgnoreCollisionWithWeapon(Weapon* weapon, bool value) {
    if (weapon->IsShield) IgnoreCollisionWithLimbs(weapon->ColliderList(), value);
    else IgnoreCollision(weapon->ColliderList(), value);
}

// If either hand holds the weapon by now, the pairs stay ignored; a grab within the delay, or a
// second hand still on it, would otherwise make the weapon collide with its holder.
void Stickman::EnableCollision(Engine::Ref<Weapon> ref) {
    Weapon* weapon = ref.Get();
    if (!weapon) return;
    for (auto& h : GrabbingHands)
        if (h && weapon->IsGrabbedBy(h->ID())) return;
    IgnoreCollisionWithWeapon(weapon, false);
}

// The first free hand is used. A simple weapon is moved into it and grabbed at once, while an
// IsComposit one is pulled towards it by a force, step by step, as FixedUpdate repeats the call.
void Stickman::TryDistanceGrab(Weapon* weapon) {
    if (!weapon || !CanGrab()) return;
    Grabbing* hand = nullptr;
    for (auto& h : GrabbingHands)
        if (h && !h->IsGrabbed()) {
            hand = h.Get();
            break;
        }
    if (!hand) return;
    if (!weapon->IsComposit) {
        PositionWeapon(weapon, hand);
        hand->DistanceGrab(weapon, sign < 0);
        return;
    }
    Weapon* marked = input ? input->WeaponCanBeGrabbed() : nullptr;
    if (!marked || !weapon->Rigidbody) return;
    Engine::Vec2 d = hand->Position() - marked->Position();
    // At almost zero distance there is no usable direction to normalize.
    if (d.Magnitude() < 1e-5f) return;
    // The pull has the same strength at any distance: an offset of (3, 4) has length 5, so the
    // direction is (0.6, 0.8) and the force (9, 12).
    weapon->Rigidbody->AddForce(d.Normalized() * 15, Engine::ForceMode2D::Force);
}

// Puts the weapon at the hand's Point, or at the hand itself when it has none, turned by 45
// degrees. Callers do this before the grab, and neither pointer may be null.
void Stickman::PositionWeapon(Weapon* weapon, Grabbing* hand) {
    Engine::Transform& wt = weapon->transform();
    Engine::Transform& pt = hand->Point ? hand->Point->transform : hand->transform();
    wt.SetPosition(pt.Position());
    wt.SetRotation(pt.Rotation() + 45);
    // Mirrors when the facing and the scale disagree: sign -1 turns 1.2 into -1.2, and a second
    // call leaves -1.2 alone.
    if ((sign < 0 && wt.localScale.x > 0) || (sign > 0 && wt.localScale.x < 0)) wt.localScale.x = -wt.localScale.x;
    // The grab that follows works with physics bodies, which must see the new transform first.
    Engine::Physics2D::SyncTransforms();
}

// Both hands take the same weapon. The first hand fixes its place, then AlignArms lays the second
// arm over the first, so the second hand is at the weapon when it takes hold.
void Stickman::EquipWeapon(Weapon* weapon) {
    Grabbing* a = Grabbing1();
    Grabbing* b = Grabbing2();
    if (!weapon || !a || !b) return;
    PositionWeapon(weapon, a);
    a->EquipWeapon(weapon);
    AlignArms();
    b->EquipWeapon(weapon);
}

void Stickman::AlignArms() {
    BodyPart* arm1 = Arm1();
    BodyPart* arm2 = Arm2();
    BodyPart* sh1 = Shoulder1();
    BodyPart* sh2 = Shoulder2();
    if (!arm1 || !arm2 || !sh1 || !sh2) return;
    Engine::Transform* p1 = arm1->transform().Parent();
    Engine::Transform* p2 = arm2->transform().Parent();
    if (p1 && p2) p2->SetRotation(p1->Rotation());
    // Synced before the bodies are posed below, so the exact positions and rotations copied from
    // the first arm are written last.
    Engine::Physics2D::SyncTransforms();
    if (sh1->Rigidbody && sh2->Rigidbody) {
        sh2->Rigidbody->SetPosition(sh1->Rigidbody->position());
        sh2->Rigidbody->SetRotation(sh1->Rigidbody->rotation());
    }
    if (arm1->Rigidbody && arm2->Rigidbody) {
        arm2->Rigidbody->SetPosition(arm1->Rigidbody->position());
        arm2->Rigidbody->SetRotation(arm1->Rigidbody->rotation());
    }
}

// The turn is relative, 10 degrees each way, so a second call would spread the arms further.
void Stickman::SpreadArms() {
    BodyPart* arm1 = Arm1();
    BodyPart* arm2 = Arm2();
    if (arm1 && arm1->transform().Parent()) arm1->transform().Parent()->localRotation += 10;
    if (arm2 && arm2->transform().Parent()) arm2->transform().Parent()->localRotation -= 10;
    Engine::Physics2D::SyncTransforms();
}

void Stickman::EquipDualWeapon(Weapon* weapon1, Weapon* weapon2) {
    Grabbing* a = Grabbing1();
    Grabbing* b = Grabbing2();
    if (!weapon1 || !weapon2 || !a || !b) return;
    // Spreading comes first because PositionWeapon reads where the hands are; weapons placed
    // earlier would be left behind by the turn.
    SpreadArms();
    PositionWeapon(weapon1, a);
    PositionWeapon(weapon2, b);
    a->EquipWeapon(weapon1);
    b->EquipWeapon(weapon2);
}

void Stickman::EquipWeapons(const std::vector<Engine::TemplateRef>& weaponTemplates) {
    // Template i goes to hand i, so three templates for two hands equip two. A missing hand skips
    // its template and doesn't pass it to the next hand.
    const size_t n = std::min(weaponTemplates.size(), GrabbingHands.size());
    for (size_t i = 0; i < n; ++i) {
        Grabbing* hand = GrabbingHands[i].Get();
        if (!hand) continue;
        Engine::GameObject* copy = Engine::Templates::Instantiate(weaponTemplates[i], hand->Position());
        Weapon* w = copy ? copy->GetComponent<Weapon>() : nullptr;
        if (!w) continue;
        PositionWeapon(w, hand);
        hand->EquipWeapon(w);
    }
}

}  // namespace Code
