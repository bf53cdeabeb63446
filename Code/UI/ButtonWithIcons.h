#pragma once
// A button with two icons, the second shown instead of the first once it switches state (the
// settings button turning into the pause button when play begins), and optionally a label that
// changes with it.
#include <string>

#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class ButtonWithIcons : public Engine::Component {
public:
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Graphic> Icon1;
    Engine::Ref<Engine::Graphic> Icon2;
    bool ChangeLabel = false;
    Engine::Ref<Engine::Text> Label;
    std::string Text;  // the label of the second state

    void VisitFields(Engine::FieldVisitor& v) override;

    Engine::EventStream<Engine::Empty>* OnClickAsObservable() { return Button ? &Button->onClick : nullptr; }
    // Icon1 fades out and Icon2 in over 0.1 s.
    void DOChangeIcon();
    // The same at once.
    void ChangeIcon();
};

}  // namespace Code::UI
