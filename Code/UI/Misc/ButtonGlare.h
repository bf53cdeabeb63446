#pragma once
// A light stripe that crosses a button twice in quick succession every 3 to 6 seconds (the
// menu's play button).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

class ButtonGlare : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Glare;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    int Passes() const { return passes; }

private:
    Engine::Routine Run();
    Engine::Tween move;
    int passes = 0;
};

}  // namespace Code::UI
