#pragma once
// The prize-wheel scene until the wheel itself is built: it sends the player straight back to
// the saved level, so the flow through scene 130 never stalls.
#include "engine/core/Component.h"

namespace Code {

class WheelReturn : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Code
