#pragma once
// Drives the developers' arenas: picks the keyboard or the touch source, sets every fighter up
// and starts the fight at once, so movement and combat can be tried without the level flow.
#include "engine/core/Component.h"

namespace Code {

class InputBase;

class ArenaController : public Engine::Component {
public:
    Engine::Ref<InputBase> Keyboard;
    Engine::Ref<InputBase> Touch;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace Code
