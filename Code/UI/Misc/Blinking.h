#pragma once
// Pulses an image's alpha for ever, from its own value by 0.4 up (IsPlus) or down and back, over
// 1.5 s each way (the menu buttons' red dots).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Code::UI {

class Blinking : public Engine::Component {
public:
    Engine::Ref<Engine::Graphic> Image;
    bool IsPlus = false;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Tween pulse;
};

}  // namespace Code::UI
