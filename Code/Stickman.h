#pragma once
// The fighter: a ragdoll of thirteen segments kept upright by turning its lowest torso segment
// back to its starting angle every physics step, moved by leg impulses and arm rotation. The
// player's figure, every bot, every boss and every skin is a template with one Stickman on its
// root. Locomotion, grabbing and bot behaviour live in Stickman_Move.cpp, Stickman_Grab.cpp and
// Stickman_Bot.cpp, the authoring check in Stickman_Validate.cpp.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Code/Data/Item.h"
#include "Code/Data/ItemFields.h"
#include "Code/Misc/BodyPart.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Subscription.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class Grabbing;
class Helmet;
class InputBase;
class Inputable;
class StatWidget;
class Weapon;
class WavingFists;
class WeaponIgnorable;

class Stickman : public Engine::Component, public Item {
public:
    // Authored, in declaration order.
    bool IsBoss = false;
    // The order is a contract: index 0 is the head, 4 the segment that PhysicsPosition reads, 5 to
    // 8 the legs and 9 to 12 the arms. Reordering the authored list swaps limbs without an error.
    std::vector<Engine::Ref<BodyPart>> BodyParts;
    // Slots 0 and 1 are what Grabbing1 and Grabbing2 return; either may be missing.
    std::vector<Engine::Ref<Grabbing>> GrabbingHands;  // authored as "Grabbing"
    std::vector<Engine::Ref<Engine::SpriteRenderer>> GrabCircles;
    bool FixLegsOnStart = false;
    bool GrabOnStart = false;
    bool WeakBalance = false;
    // Gate for a bot's walking: Move_Bot returns at once while this is false.
    bool Move = false;
    // Authored strength without direction; the private moveForce carries the sign.
    float MoveForce = 0.5f;
    // Seconds between the hops of a walking bot.
    float MoveJumpInterval = 0.3f;
    // Unlike MoveForce, this field takes the sign itself, in Init and again when a bot turns, so
    // it can be negative at run time.
    float ArmRotationSpeed = 30;
    float JumpForce = 8;
    float KickTorque = 25;
    // Full health and the divisor of the health ratios. MultiplyHealth overwrites it, while
    // initHealth keeps the authored value.
    float InitHealth = 1000;
    float GroundCheckDistance = 0.2f;
    Engine::Ref<Engine::GameObject> YouText;
    Engine::Ref<StatWidget> HealthWidget;
    Engine::Ref<WavingFists> WavingFistsComponent;  // authored as "WavingFists"
    Engine::Ref<Engine::ParticleSystem> SkullParticles;
    Engine::Curve JumpCurve;
    // A radius around the torso, not an angle.
    float FieldOfView_Bot = 1.5f;
    Engine::Ref<Helmet> HelmetComponent;  // authored as "Helmet"
    // Death hides the dot and shows the cross; without a dot the cross is not touched.
    Engine::Ref<Engine::GameObject> EyeDot, EyeCross;
    Engine::Ref<Engine::GameObject> BossEyeShine;
    Engine::Ref<Inputable> InputableAddOn;  // authored as "Inputable"
    Engine::Ref<Weapon> UniqueWeapon;

    // Publishes at most once and is closed right after, so listeners must subscribe while the
    // fighter is alive.
    Engine::EventStream<Engine::Empty> DeathSubject;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Set-up, once per fighter, by the scene controllers.
    void Init(InputBase* input, std::vector<WeaponIgnorable*> weaponIgnorables, bool isPvP);
    void WakeUp();
    void MultiplyHealth(float factor);
    // Authoring check: logs one "Null" warning for every empty segment entry and every empty
    // entry of a segment's sprite list; returns the lines it logged.
    std::vector<std::string> Validate() const;
    void CantBeDamaged() { cantBeDamaged = true; }
    void RemovePhysics();
    void DestroyWavingFists();
    // Takes a hit reported by one of its segments; the health ratio left after it, or nothing
    // when the fighter ignores damage (dead, or made invulnerable).
    std::optional<float> Damage(BodyPart* bodyPart, float damage);
    void Die();

    // Collision bookkeeping: true stops the pairs colliding, false lets them collide again.
    void IgnoreCollision(Engine::Collider2D* collider, bool value);
    void IgnoreCollision(const std::vector<Engine::Collider2D*>& list, bool value);
    void IgnoreCollisionWithLimbs(const std::vector<Engine::Collider2D*>& list, bool value);
    void IgnoreCollisionArms(const std::vector<Engine::Collider2D*>& list);

    // Read-only state.
    float Health() const { return health; }
    // 250 left of 1000 gives 0.25. A full health of 0 yields 0 instead of a division by zero.
    float HealthRatio() const { return InitHealth != 0 ? health / InitHealth : 0; }
    bool IsDead() const { return isDead; }
    bool IsPlayer() const { return isPlayer; }
    bool IsBot() const { return !isPlayer; }
    bool CanMove() const { return canMove; }
    bool IsFighting() const { return isFighting; }
    InputBase* Input() const;
    Grabbing* Grabbing1() const;
    Grabbing* Grabbing2() const;
    // 1 or -1 as set from the scale in Init. A bot that turns towards the player changes moveForce
    // but not this.
    float Sign() const { return sign; }
    float ArmRotationAcceleration() const { return armRotationAcceleration; }
    float AccelerationMax() const { return accelerationMax; }
    float ArmRotationFactor() const { return armRotationFactor; }
    float CurrentMoveForce() const { return moveForce; }
    bool IsGrabFloor() const { return isGrabFloor; }
    bool CanBalance() const { return canBalance; }
    bool CanKick() const { return canKick; }
    // Also contains the colliders of weapons currently held.
    const std::vector<Engine::Collider2D*>& Colliders() const { return colliders; }

    // How many segments this body is made of (body variants have their own layouts).
    virtual size_t ExpectedSegments() const { return 13; }
    virtual bool CanGrab() const;
    virtual bool IsFallen() const;
    virtual Engine::Vec2 PhysicsPosition() const;

    // Segment accessors; body variants override them (and the enumerations follow).
    virtual BodyPart* Head() const { return Part(0); }
    virtual BodyPart* Torso1() const { return Part(1); }
    virtual BodyPart* Torso2() const { return Part(2); }
    virtual BodyPart* Torso3() const { return Part(3); }
    virtual BodyPart* Torso4() const { return Part(4); }
    virtual BodyPart* LegBack1() const { return Part(5); }
    virtual BodyPart* LegBack2() const { return Part(6); }
    virtual BodyPart* LegForward1() const { return Part(7); }
    virtual BodyPart* LegForward2() const { return Part(8); }
    virtual BodyPart* Shoulder1() const { return Part(9); }
    virtual BodyPart* Arm1() const { return Part(10); }
    virtual BodyPart* Shoulder2() const { return Part(11); }
    virtual BodyPart* Arm2() const { return Part(12); }
    virtual std::vector<BodyPart*> Hands() const;
    virtual std::vector<BodyPart*> AllExceptHands() const;
    virtual std::vector<BodyPart*> Limbs() const;

    // Locomotion.
    void HardBalance();
    virtual void HandleRotateArms();
    virtual void RotateHandBack();
    virtual void RotateHandForward();
    void Jump();
    // Gives the same push as a hop in Move_Bot, without going through Jump.
    void BotJump() { AddForce(JumpForce); }
    void Kick();
    virtual bool CheckGround();
    virtual float JumpForceByAngle();

    // Hands.
    virtual void Grab();
    void Ungrab();
    void TryDistanceGrab(Weapon* weapon);
    void EquipWeapon(Weapon* weapon);
    void EquipDualWeapon(Weapon* weapon1, Weapon* weapon2);
    void EquipWeapons(const std::vector<Engine::TemplateRef>& weaponTemplates);
    void AlignArms();
    void ShowGrabCircles(bool value);

    // Bots.
    void Fight(Stickman* player);
    void StopFight();
    void StopBotActivity();
    void StartMove() { Move = true; }
    void StopMove() { Move = false; }

protected:
    virtual void InitBody();
    virtual void DestroyFists();
    bool CheckGround(BodyPart* leg);
    // Returns null past the end of the list, so a body with fewer segments works as long as
    // callers check the result.
    BodyPart* Part(size_t i) const { return i < BodyParts.size() ? BodyParts[i].Get() : nullptr; }

private:
    void InitControl();
    void InitHelmet();
    void IgnoreArmLegCollision();
    void FixLegs();
    void Balance();
    void IncreaseAcceleration();
    void OnHandJump();
    void AddForce(float force);
    void OnGrabbed(Weapon* weapon, bool value);
    void IgnoreCollisionWithWeapon(Weapon* weapon, bool value);
    void EnableCollision(Engine::Ref<Weapon> weapon);
    void PositionWeapon(Weapon* weapon, Grabbing* hand);
    void SpreadArms();
    void ObserveFirstGrab();
    void Init_Bot();
    void Move_Bot();
    void ScaleEyeShine(float to);
    // Hit size above which a bot may drop its weapon, compared before DamageFactor is applied. A
    // hit of 60 can disarm an ordinary bot but not a boss.
    float UngrabDamage() const { return IsBoss ? 100.f : 25.f; }
    void StopFightingEverywhere();
    Engine::Routine CheckDeathY();
    Engine::Routine CheckPlayerAround_Bot();
    Engine::Routine CheckBalance_Bot();
    Engine::Routine CheckPlayerSide_Bot(Engine::Ref<Engine::GameObject> playerTorso);

protected:
    // State the body variants (Code/Skins) read and drive with their own segment layouts.
    Engine::SubscriptionBag subs;
    std::array<Engine::Ref<Engine::FixedJoint2D>, 2> fixLegJoints;
    std::array<Engine::Collider2D*, 3> jumpCheckColliders{};
    std::vector<Engine::Collider2D*> colliders;
    std::vector<WeaponIgnorable*> weaponIgnorables;
    Engine::Ref<InputBase> input;
    float armRotationAcceleration = 0;
    float armRotationFactor = 0;
    float accelerationDelta = 0;
    float accelerationMax = 135;
    bool canBalance = true;
    bool canKick = true;
    bool cantBeDamaged = false;
    bool isGrabFloor = false;
    bool isPvP = false;
    float jumpMoveTime = 0;
    float moveForce = 0;
    float sign = 0;
    // Size of the figure against its template's drawing (a boss is authored 1.3 times larger);
    // the ground probes grow with it.
    float bodyScale = 1;
    bool isPlayer = false;
    bool isDead = false;
    float health = 0;
    bool canMove = false;
    bool isFighting = false;
    // Health as authored, kept so that MultiplyHealth has a fixed base.
    float initHealth = 0;
    bool inited = false;
    // The running side check of a bot and the player's node it watches.
    Engine::RoutineHandle sideCheck;
    Engine::Ref<Engine::GameObject> sideCheckTarget;
};

}  // namespace Code
