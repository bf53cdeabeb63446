#pragma once
// A pressable control. onClick fires when a pointer goes down and up on it without dragging
// away; onPress and onRelease fire as a pointer goes down on it and comes up again (hold-style
// controls such as a grab button use these). Nothing fires while it is not interactable.
#include "engine/flow/EventStream.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    EventStream<Empty> onClick;
    EventStream<Empty> onPress;
    EventStream<Empty> onRelease;

    // A click from code (as if tapped), when interactable.
    void Click();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace Engine
