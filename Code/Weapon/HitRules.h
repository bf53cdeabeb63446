#pragma once
// The numbers a hit is judged by. Hit strength is always the squared relative speed of the
// contact (sqrV); every threshold below is stated on that squared value.
#include "engine/core/GameObject.h"

namespace Code::HitRules {

// Weapons -------------------------------------------------------------------------------------

// Softer contacts do nothing at all.
inline constexpr float kMinSqrSpeed = 15;
// Above this armour rings instead of bleeding, and a loose blade sticks into what it struck.
inline constexpr float kArmourSqrSpeed = 50;
// Above this a weapon that nobody holds may land a critical hit by itself.
inline constexpr float kLooseCritSqrSpeed = 100;
inline constexpr float kLooseCritChance = 0.1f;
// Above this a hit is hard: gore, crunch or bonk, and the camera jolts. Sounds of softer hits
// are played at sqrV / kHardSqrSpeed of full volume.
inline constexpr float kHardSqrSpeed = 200;
// Above this a weapon's own particle effect plays too.
inline constexpr float kParticleSqrSpeed = 500;
inline constexpr float kCritMultiplier = 10;
// A blade on armour strikes sparks this often even when no chain link breaks.
inline constexpr float kBladeSparkChance = 0.8f;
// A hard hit that is not a bonk gores (blades only) or crunches with these chances.
inline constexpr float kGoreChance = 0.5f;
inline constexpr float kCrunchChance = 0.5f;
// A stuck blade's weld holds at most this force (its break force is sqrV below the cap).
inline constexpr float kStickBreakForceCap = 150;
// A bomb goes off when Damage × speed exceeds this.
inline constexpr float kBombDamage = 7;
// Hits by a held weapon switch its main collider off this long, so one swing hits once.
inline constexpr float kHeldReenableSeconds = 0.15f;

// Scenery -------------------------------------------------------------------------------------

// Scenery contacts softer than these do nothing (a cutting edge hurts at the lightest touch).
inline constexpr float kSceneryMinSqrSpeed = 30;
inline constexpr float kSceneryBladeMinSqrSpeed = 1;
// Above this scenery sprays blood and stains; above the second it crunches and jolts.
inline constexpr float kScenerySpraySqrSpeed = 100;
inline constexpr float kSceneryCrunchSqrSpeed = 300;
inline constexpr float kScenerySparkChance = 0.5f;
inline constexpr float kSceneryBombDamage = 5;
inline constexpr float kSceneryStickBreakForce = 50;
inline constexpr float kScenerySparkVolume = 0.3f;

// Both ----------------------------------------------------------------------------------------

// A chain link's hinge comes loose when its break force is below sqrV × this.
inline constexpr float kChainBreakPerSqrSpeed = 50;
// A stain is cast this far from the hit point along the striker's flight.
inline constexpr float kStainRayLength = 3;

// Frees a struck chain link: true when `object`'s hinge was weak enough for a hit of `sqrV` and
// has been destroyed.
bool BreakChainLink(Engine::GameObject* object, float sqrV);

}  // namespace Code::HitRules
