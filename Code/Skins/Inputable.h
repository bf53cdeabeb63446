#pragma once
// Base of a skin's ability add-on (jetpack, wings, scream…): started for the player only, driven
// by the player's input; it may add colliders that count as part of the fighter.
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"
#include "engine/physics/Collider2D.h"

namespace Code {}  // namespace Code
#include "Code/Input/InputBase.h"
namespace Code {

class Inputable : public Engine::Component {
public:
    virtual void Init(InputBase* input, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) {
        this->input = input;
    }

protected:
    Engine::Ref<InputBase> input;
};

}  // namespace Code
