/*
 * Turns physics contacts of scenery into armour, body or bomb hits. Contacts arrive either from
 * the scenery's own collider or from an edge object, which forwards them with the blade flag
 * forced on. Both paths meet in ProcessCollision, which drops slow contacts and picks at most one
 * outcome. It stores the contact point in a member first, because the armour and segment handlers
 * place their effects there.
 */
#include "Code/Env/EnvWeapon.h"

#include <cmath>

#include "Code/Misc/BodyPart.h"
#include "Code/Misc/Layers.h"
#include "Code/Weapon/HitEffects.h"
#include "Code/Weapon/HitRules.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Physics2D.h"

namespace Code {

using namespace HitRules;

void EnvWeapon::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("Damage", Damage);
    v("IsBlade", IsBlade);
    v("CanDamage", CanDamage);
}

void EnvWeapon::CheckAuthored(std::vector<std::string>& problems) const {
    if (!Rigidbody && !GetComponent<Engine::Rigidbody2D>())
        problems.push_back("Rigidbody: none authored and none on the object (the scenery could not cut or stick)");
    if (Damage < 0) problems.push_back("Damage: below 0 (a hit would heal)");
}

void EnvWeapon::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void EnvWeapon::OnCollisionEnter(const Engine::Collision2D& c) {
    // A blade's collider on this body reports its contacts here too; the blade handles those.
    if (Engine::Collider2D* own = c.otherCollider;
        own && own->gameObject() != gameObject() && own->GetComponent<EnvBlade>())
        return;
    if (CanDamage) ProcessCollision(c, Rigidbody.Get(), IsBlade);
}

void EnvWeapon::ProcessCollision(const Engine::Collision2D& contact, Engine::Rigidbody2D* me, bool isBlade) {
    const float sqrV = contact.relativeVelocity.SqrMagnitude();
    // Speeds stay squared through the filters; the root is taken only where damage is computed.
    if (sqrV < (isBlade ? kSceneryBladeMinSqrSpeed : kSceneryMinSqrSpeed)) return;
    Engine::GameObject* struck = contact.gameObject();
    if (!struck) return;
    point = contact.contactCount > 0 ? contact.contacts[0].point : transform().Position();
    // Armour struck by a blunt contact, or by a blade at or below the armour speed, falls through
    // and is still tried as a body part.
    if (isBlade && sqrV > kArmourSqrSpeed && struck->CompareTag("Armor")) {
        HitArmour(struck, sqrV);
        return;
    }
    if (auto* segment = struck->GetComponent<BodyPart>()) {
        // A bomb needs damage, not speed alone: Damage 2 at a squared speed of 25 gives 2 * 5 = 10
        // to compare with the limit.
        HitSegment(contact, *segment, me, isBlade);
    } else if (struck->CompareTag("Bomb") && Damage * std::sqrt(sqrV) > kSceneryBombDamage) {
        HitEffects::Explode(struck);
    }
}

// The link is tried first, so a random number is drawn only when it did not break.
void EnvWeapon::HitArmour(Engine::GameObject* armour, float sqrV) {
    // A link that breaks always sparks; otherwise the edge sparks half the time.
    if (BreakChainLink(armour, sqrV) || Engine::Random::Value() < kScenerySparkChance) DropSparks();
}

void EnvWeapon::HitSegment(const Engine::Collision2D& contact, BodyPart& segment, Engine::Rigidbody2D* me,
                           bool isBlade) {
    const float sqrV = contact.relativeVelocity.SqrMagnitude();
    HitEffects effects(point, contact.relativeVelocity);
    // The stain follows the scenery's own velocity, while the other effects are built from the
    // relative one.
    if (segment.Decals && Rigidbody)
        effects.StainAlong(Rigidbody->velocity(), Engine::LayerMask::Layer(Layers::Decals));
    segment.Damage(Damage * std::sqrt(sqrV));
    effects.Wound();
    effects.BodyHitSound();
    if (sqrV > kScenerySpraySqrSpeed) {
        effects.Spray();
        effects.Stain();
    }
    if (sqrV > kSceneryCrunchSqrSpeed) {
        effects.Crunch();
        HitEffects::Shake();
    } else if (sqrV >= kScenerySpraySqrSpeed) {
        effects.BodyHitSound();
    }
    if (isBlade) StickInto(me, segment.Rigidbody.Get());
}

void EnvWeapon::DropSparks() const {
    const HitEffects effects(point, {});
    effects.Sparks();
    effects.MetalSound(kScenerySparkVolume);
}

// A rejected body leaves isStuck false, so a later hit can still weld. The joint sits on the
// lighter body, and equal masses count the scenery as lighter: scenery of 2 against a segment of
// 0.5 puts the joint on the segment, connected to the scenery.
void EnvWeapon::StickInto(Engine::Rigidbody2D* me, Engine::Rigidbody2D* segment) {
    if (isStuck || !me || !segment || segment->bodyType() != Engine::RigidbodyType2D::Dynamic) return;
    isStuck = true;
    const bool meIsLighter = me->mass() <= segment->mass();
    Engine::Rigidbody2D* holder = meIsLighter ? me : segment;
    auto* joint = holder->gameObject()->AddComponent<Engine::FixedJoint2D>();
    joint->SetBreakForce(kSceneryStickBreakForce);
    joint->SetConnectedBody(meIsLighter ? segment : me);
}

void EnvBlade::VisitFields(Engine::FieldVisitor& v) { v("Weapon", Weapon); }

void EnvBlade::CheckAuthored(std::vector<std::string>& problems) const {
    if (!Weapon) problems.push_back("Weapon: no scenery weapon for this edge to cut for");
}

void EnvBlade::OnCollisionEnter(const Engine::Collision2D& c) {
    // The owner's body is passed, not the edge's, so a weld joins the scenery itself.
    if (EnvWeapon* owner = Weapon.Get()) owner->ProcessCollision(c, owner->Rigidbody.Get(), true);
}

BRAWLICK_REGISTER_COMPONENT(EnvWeapon, "EnvWeapon");
BRAWLICK_REGISTER_COMPONENT(EnvBlade, "EnvBlade");

}  // namespace Code
