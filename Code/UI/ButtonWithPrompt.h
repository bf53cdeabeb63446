#pragma once
// A button whose hint panel (Tip) waits out of sight and slides to its resting height when the
// HUD asks for it (the skip-level offer appearing when play begins).
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

class ButtonWithPrompt : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Tip;
    float InY = 0;  // anchored Y of the tip when shown

    void VisitFields(Engine::FieldVisitor& v) override;

    // Tweens the tip to InY over 0.1 s.
    void MoveIn();
};

}  // namespace Code::UI
