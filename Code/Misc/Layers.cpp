/*
 * Switches off contacts between loose weapons and lower legs.
 */
#include "Code/Misc/Layers.h"

#include "engine/physics/Physics2D.h"

namespace Code::Layers {

void SetUpCollisions() { Engine::Physics2D::IgnoreLayerCollision(LooseWeapon, Feet, true); }

}  // namespace Code::Layers
