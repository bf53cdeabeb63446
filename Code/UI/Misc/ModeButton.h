#pragma once
// A text button that lights up under the pointer: its background turns Grey and its label the
// catalog's green; when the pointer leaves the background goes clear and the label white (the
// links under the settings card).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class ModeButton : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> Text;
    Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
};

}  // namespace Code::UI
