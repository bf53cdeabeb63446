#pragma once
// The physics layers the game gives meaning to.
namespace Code::Layers {

// The player's colliders: the layer bots look for.
constexpr int Player = 3;
// Surfaces that take weapon blood decals.
constexpr int Decals = 6;
// A grabbable weapon that nobody holds.
constexpr int LooseWeapon = 8;
// Fighters' lower legs. They pass over loose weapons, so a stick lying on the floor does not
// stop a walk like a wall; a held weapon hits them as it hits any segment.
constexpr int Feet = 9;

// Applies the pairs above to the physics world's layer matrix (idempotent).
void SetUpCollisions();

}  // namespace Code::Layers
