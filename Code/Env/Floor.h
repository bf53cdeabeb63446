#pragma once
// Marks scenery as floor: a hand holding it lets the fighter jump from the hand and push harder.
#include "engine/core/Component.h"

namespace Code {

class Floor : public Engine::Component {};

}  // namespace Code
