#pragma once
// Base of the controls a pointer can press (Button, Toggle): interactable switch, the colour tint
// transition of its target graphic (normal, highlighted while a pointer hovers, pressed while
// one is down on it, disabled), and the bookkeeping of which pointers hover and press it, so
// several fingers can use several controls at once. Transitions run on unscaled time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return CurrentState() == State::Pressed; }
    bool IsHovered() const { return !inside_.empty(); }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    bool IsDown(int pointerId) const;

private:
    Color TargetTint() const;
    std::vector<int> inside_;  // pointers over it
    std::vector<int> down_;    // pointers that went down on it and are still down
    Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
    float fadeTime_ = 0;
    bool tintKnown_ = false;
};

}  // namespace Engine
