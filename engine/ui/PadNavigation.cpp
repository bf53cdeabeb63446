/*
 * Moves a focus among buttons with a gamepad, frames the focused one and clicks it. Tick runs as a
 * frame system: it reads a direction, picks the first of Candidates or the Next button that way,
 * and clicks on A. The choice rests on Offered, which lets through only buttons that a raycast at
 * their centre reaches, and on one shared State that holds the focus between frames.
 */
#include "engine/ui/PadNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

namespace {
struct State {
    bool enabled = true;
    Ref<Button> focused;
    int overlay = -1;
};
State& S() {
    static State s;
    return s;
}

RectPx RectOf(Button* b) {
    auto* r = b->gameObject()->GetComponent<RectTransform>();
    return r ? r->ScreenRect() : RectPx{};
}
Vec2 Centre(const RectPx& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

bool Under(GameObject* hit, GameObject* go) {
    // The hit may be a label or icon inside the button, so its parents are searched too; a null
    // hit gives false.
    for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->Parent())
        if (t->Owner() == go) return true;
    return false;
}

bool Offered(Button* b) {
    GameObject* go = b->gameObject();
    if (!go->ActiveInHierarchy() || !b->enabled() || !b->IsInteractable()) return false;
    const RectPx r = RectOf(b);
    if (r.w <= 0 || r.h <= 0) return false;
    const Vec2 c = Centre(r);
    if (c.x < 0 || c.y < 0 || c.x >= Screen::Width() || c.y >= Screen::Height()) return false;
    // A button covered at its centre, by a popup for instance, is not offered. The raycast comes
    // last, after the simpler checks.
    return Under(UiEvents::Raycast(c), go);
}

void DrawFocus(Painter& p) {
    Button* b = S().focused.Get();
    if (!S().enabled || !b || !Offered(b)) return;
    const RectPx r = RectOf(b);
    // A button 100 pixels high gets 5 pixel lines, set 7.5 pixels out; below 60 pixels the width
    // stays at 3.
    const float w = std::max(3.f, r.h * 0.05f), pad = w * 1.5f;
    const Color c{1, 0.85f, 0.2f, 1};
    const Vec2 a{r.x - pad, r.y - pad}, d{r.x + r.w + pad, r.y + r.h + pad};
    p.Line(a, {d.x, a.y}, w, c);
    p.Line({d.x, a.y}, d, w, c);
    p.Line(d, {a.x, d.y}, w, c);
    p.Line({a.x, d.y}, a, w, c);
}

bool Pressed(PadButton dpad, PadButton stick) {
    return Input::GetPadButtonDown(Input::kAnyPad, dpad) || Input::GetPadButtonDown(Input::kAnyPad, stick);
}

const int kFrameSystem = FrameSystems::Add("ui pad navigation", [] { PadNavigation::Tick(); });
}  // namespace

void PadNavigation::SetEnabled(bool on) {
    S().enabled = on;
    if (!on) S().focused.Reset();
}
bool PadNavigation::Enabled() { return S().enabled; }
Button* PadNavigation::Focused() { return S().focused.Get(); }

std::vector<Button*> PadNavigation::Candidates() {
    std::vector<Button*> out;
    for (Button* b : Runtime::Instance().CurrentScene().FindAll<Button>())
        if (Offered(b)) out.push_back(b);
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        const Vec2 ca = Centre(RectOf(a)), cb = Centre(RectOf(b));
        if (std::fabs(ca.y - cb.y) > 1) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

Button* PadNavigation::Next(Button* from, Vec2 direction) {
    if (!from) return nullptr;
    const Vec2 origin = Centre(RectOf(from));
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : Candidates()) {
        if (b == from) continue;
        const Vec2 d = Centre(RectOf(b)) - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;  // not that way
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead beats off to the side.
        const float score = along + 2 * across;
        // The lowest score wins. Going right, a button 100 ahead scores 100, while one 50 ahead
        // and 40 aside scores 50 + 80 = 130 and loses.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

void PadNavigation::Tick() {
    (void)kFrameSystem;
    State& s = S();
    if (!s.enabled) return;
    Vec2 dir{};
    // Screen y runs down, so up is -1.
    if (Pressed(PadButton::DpadUp, PadButton::LeftStickUp)) dir = {0, -1};
    else if (Pressed(PadButton::DpadDown, PadButton::LeftStickDown)) dir = {0, 1};
    else if (Pressed(PadButton::DpadLeft, PadButton::LeftStickLeft)) dir = {-1, 0};
    else if (Pressed(PadButton::DpadRight, PadButton::LeftStickRight)) dir = {1, 0};
    Button* focused = s.focused.Get();
    // Only the local copy is cleared: the stored focus counts again if the button is offered once
    // more before a direction is pressed.
    if (focused && !Offered(focused)) focused = nullptr;  // hidden, covered or gone
    if (dir.x != 0 || dir.y != 0) {
        if (!focused) {
            const auto all = Candidates();
            focused = all.empty() ? nullptr : all.front();
        } else if (Button* next = Next(focused, dir)) {
            // When nothing lies that way Next gives null and the focus stays where it is, without
            // wrapping round.
            focused = next;
        }
        s.focused = focused;
        // Added once, on the first focus; Reset leaves overlay set, so no second one is added.
        if (focused && s.overlay < 0) s.overlay = RenderSystem::AddOverlay(&DrawFocus);  // over the canvases
    }
    if (focused && Input::GetPadButtonDown(Input::kAnyPad, PadButton::A)) focused->Click();
}

void PadNavigation::Reset() {
    S().focused.Reset();
    S().enabled = true;
}

}  // namespace Engine
