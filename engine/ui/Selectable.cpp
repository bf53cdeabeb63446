/*
 * Tracks which pointers hover over and press a control, and fades its graphic's tint to match. The
 * pointer handlers only edit two lists of ids; CurrentState derives the state from them and
 * IsInteractable on demand. Update polls that state and restarts the fade when the wanted colour
 * changes.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("fadeDuration", fadeDuration);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // The same pointer must be in both lists: a finger that slides off while down ends the pressed
    // state and regains it on sliding back.
    for (int id : down_)
        if (std::find(inside_.begin(), inside_.end(), id) != inside_.end()) return State::Pressed;
    return inside_.empty() ? State::Normal : State::Highlighted;
}

Color Selectable::TargetTint() const {
    switch (CurrentState()) {
        case State::Normal: return normalColor;
        case State::Highlighted: return highlightedColor;
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
    }
    return normalColor;
}

void Selectable::Update() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color want = TargetTint();
    // The first update, and the first after a disable, sets the tint outright, as there is no
    // earlier state to fade from.
    if (!tintKnown_) {
        tintKnown_ = true;
        fadeFrom_ = fadeTo_ = want;
        fadeTime_ = fadeDuration;
        g->tint = want;
        return;
    }
    if (!(want == fadeTo_)) {
        // Starts from the tint now on show, perhaps halfway through a fade, so the colour does not
        // jump.
        fadeFrom_ = g->tint;
        fadeTo_ = want;
        fadeTime_ = 0;
    }
    fadeTime_ += Time::UnscaledDeltaTime();
    // A zero duration switches at once and avoids the division.
    float t = fadeDuration > 0 ? Clamp01(fadeTime_ / fadeDuration) : 1.f;
    g->tint = Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Selectable::OnDisable() {
    inside_.clear();
    // A disabled control may miss the exit and up reports, so ids kept here could leave it hovered
    // or pressed later.
    down_.clear();
    if (Graphic* g = targetGraphic.Get()) g->tint = interactable ? normalColor : disabledColor;
    tintKnown_ = false;
}

bool Selectable::IsDown(int pointerId) const { return std::find(down_.begin(), down_.end(), pointerId) != down_.end(); }

void Selectable::OnPointerEnter(PointerEventData& e) {
    if (std::find(inside_.begin(), inside_.end(), e.pointerId) == inside_.end()) inside_.push_back(e.pointerId);
}

void Selectable::OnPointerExit(PointerEventData& e) { std::erase(inside_, e.pointerId); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    if (!IsDown(e.pointerId)) down_.push_back(e.pointerId);
}

// Has no interactable check, unlike OnPointerDown: a control switched off during a press must
// still forget the pointer.
void Selectable::OnPointerUp(PointerEventData& e) { std::erase(down_, e.pointerId); }

}  // namespace Engine
