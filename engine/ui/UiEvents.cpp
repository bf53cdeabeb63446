/*
 * Queues pointer reports and turns them into handler calls on game objects, keeping a PointerState
 * per pointer between frames. Process drains the queue through Route, which raycasts, picks the
 * pointer's state and passes both to UpdateHover, Drag or EndPress; these choose a receiver with
 * FindHandler and call it with Send. The state lives in one Router shared by the whole file.
 * Handlers run in the middle of this and may destroy objects, feed more reports or call Reset,
 * which is why objects are remembered as Ref and the loops around handler calls go by index.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInputBridge.h"

namespace Engine {

namespace {

// One pointer's memory between reports. With inUse false the slot is free for another id. press,
// click and drag are chosen at down and dropped by EndPress; each reads as null once its object is
// destroyed.
struct PointerState {
    int id = 0;
    bool inUse = false;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    Vec2 position{}, pressPosition{};
    std::vector<Ref<GameObject>> hovered;  // the hit object and its parents, deepest first
    Ref<GameObject> press, click, drag;
};

struct Router {
    std::vector<PointerEvent> queue;
    std::vector<PointerState> pointers;
    std::vector<GameObject*> chain;  // scratch: a new hover chain
    float dragThreshold = 10;
    bool hooked = false;
    Subscription sceneLoaded;

    // Looks for the id's own slot, then a free one, and grows the vector last, so it gets no
    // longer than the largest number of pointers held at once. A reused slot keeps its old
    // positions until Route overwrites them. The returned reference lasts until the vector grows.
    PointerState& State(int id) {
        for (auto& p : pointers)
            if (p.inUse && p.id == id) return p;
        for (auto& p : pointers)
            if (!p.inUse) {
                p.inUse = true;
                p.id = id;
                return p;
            }
        pointers.emplace_back();
        pointers.back().inUse = true;
        pointers.back().id = id;
        return pointers.back();
    }
    PointerState* Find(int id) {
        for (auto& p : pointers)
            if (p.inUse && p.id == id) return &p;
        return nullptr;
    }
};

Router& R() {
    static Router router;
    return router;
}

// The initialiser registers the frame system at program start. Poll comes before Process so that
// input read in a frame is also routed in that frame.
const int kFrameSystem = FrameSystems::Add("ui events", [] {
    UiInputBridge::Poll();
    UiEvents::Process();
});

void Hook() {
    Router& r = R();
    if (r.hooked) return;
    r.hooked = true;
    (void)kFrameSystem;
    r.sceneLoaded = Runtime::Instance().SceneLoaded().Subscribe([](const int&) { UiEvents::Reset(); });
}

// Calls f on every enabled component of `go` that implements I.
template <class I, class F>
bool Send(GameObject* go, F&& f) {
    if (!go) return false;
    bool any = false;
    // Components are walked by index and the size is read again each round, since a handler may
    // add to the list.
    const auto& comps = go->Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
        if (auto* h = dynamic_cast<I*>(c)) {
            Ref<GameObject> keep(go);
            f(*h);
            any = true;
            // The handler may have destroyed the object, and `comps` with it; the loop must stop
            // before touching either again.
            if (!keep) break;
        }
    }
    return any;
}

// The hit object or its nearest parent with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform : nullptr; t; t = t->Parent()) {
        for (auto& c : t->Owner()->Components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled() && !c->IsPendingDestroy()) return t->Owner();
    }
    return nullptr;
}

// Compares the old hover chain with the new one and tells only the objects that differ. Going from
// an icon to a label in the same button, [icon, button, panel] becomes [label, button, panel]: the
// icon gets an exit, the label an enter, the button and panel nothing. A null hit gives an empty
// chain, so whatever was hovered gets its exit.
void UpdateHover(PointerState& s, GameObject* hit, PointerEventData& e) {
    Router& r = R();
    r.chain.clear();
    for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->Parent()) r.chain.push_back(t->Owner());
    auto inNew = [&](GameObject* go) { return std::find(r.chain.begin(), r.chain.end(), go) != r.chain.end(); };
    auto inOld = [&](GameObject* go) {
        for (auto& h : s.hovered)
            if (h.Get() == go) return true;
        return false;
    };
    // Exits before enters, deepest first.
    for (size_t i = 0; i < s.hovered.size(); ++i) {
        GameObject* old = s.hovered[i].Get();
        if (old && !inNew(old)) Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    for (size_t i = 0; i < r.chain.size(); ++i) {
        GameObject* now = r.chain[i];
        if (!inOld(now)) {
            Ref<GameObject> keep(now);
            Send<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        }
    }
    s.hovered.clear();
    for (GameObject* go : r.chain) s.hovered.emplace_back(go);
}

// Order matters to handlers: up, then click, then end of drag. The flags and targets are cleared
// last because the steps before read them. A cancelled press still gets its up and end of drag,
// but no click.
void EndPress(PointerState& s, GameObject* hit, PointerEventData& e, bool cancelled) {
    if (GameObject* press = s.press.Get())
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickNow = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    if (!cancelled && s.eligibleForClick && s.click && clickNow == s.click.Get())
        Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (s.dragging)
        if (GameObject* drag = s.drag.Get()) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    s.down = s.dragging = s.eligibleForClick = false;
    s.press.Reset();
    s.click.Reset();
    s.drag.Reset();
}

// The distance is measured from the press position, not from the last report, so slow movement
// adds up. Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives
// 100, which is not below 100, and the drag starts. That same report then sends both begin and
// drag. If the dragged object is also the pressed one, the press goes on and may still end in a
// click.
void Drag(PointerState& s, PointerEventData& e) {
    GameObject* drag = s.drag.Get();
    if (!drag) return;
    if (!s.dragging) {
        const float t = R().dragThreshold;
        if (s.useDragThreshold && (e.position - s.pressPosition).SqrMagnitude() < t * t) return;
        s.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // Someone else took the drag: the pressed object hears its pointer come up, without a click.
        GameObject* press = s.press.Get();
        if (press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            s.press.Reset();
            s.eligibleForClick = false;
        }
        // Looked up again, since the begin or up handler may have destroyed the object.
        drag = s.drag.Get();
        if (!drag) return;
    }
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void Route(const PointerEvent& ev) {
    Router& r = R();
    // Up for a touch that is not down: nothing to do and no state to make.
    if ((ev.phase == PointerPhase::Up || ev.phase == PointerPhase::Cancel) && !r.Find(ev.pointerId)) return;
    // A touch gets its state at down. After a Reset a finger may still be on the screen; its moves
    // are ignored until it goes down anew. The mouse may start with a move, as it hovers.
    if (ev.phase == PointerPhase::Move && ev.pointerId != UiEvents::kMouse && !r.Find(ev.pointerId)) return;
    PointerState& s = r.State(ev.pointerId);
    GameObject* hit = UiEvents::Raycast(ev.position);
    PointerEventData e;
    e.pointerId = ev.pointerId;
    e.position = ev.position;
    e.delta = ev.position - s.position;
    e.pressPosition = s.pressPosition;
    e.hit = hit;
    s.position = ev.position;
    const bool touch = ev.pointerId != UiEvents::kMouse;

    switch (ev.phase) {
        case PointerPhase::Move:
            UpdateHover(s, hit, e);
            if (s.down) Drag(s, e);
            break;
        case PointerPhase::Down: {
            if (s.down) EndPress(s, hit, e, true);  // a repeated down: the old press ends first
            UpdateHover(s, hit, e);
            s.down = true;
            s.dragging = false;
            s.eligibleForClick = true;
            s.pressPosition = e.pressPosition = ev.position;
            e.delta = {};
            GameObject* press = hit ? FindHandler<IPointerDownHandler>(hit) : nullptr;
            GameObject* click = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
            GameObject* drag = hit ? FindHandler<IDragHandler>(hit) : nullptr;
            // Without a down handler the click object counts as pressed, so it still hears the up.
            s.press = press ? press : click;
            s.click = click;
            s.drag = drag;
            if (press) Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
            e.useDragThreshold = true;
            if (GameObject* d = s.drag.Get())
                Send<IInitializePotentialDragHandler>(
                    d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
            // Copied back because OnInitializePotentialDrag may clear the flag in the event; the
            // drag then starts at the first move, whatever its length.
            s.useDragThreshold = e.useDragThreshold;
            break;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (s.down) EndPress(s, hit, e, ev.phase == PointerPhase::Cancel);
            if (touch) {
                UpdateHover(s, nullptr, e);  // a lifted finger hovers nothing
                s.inUse = false;
                s.hovered.clear();
            } else {
                UpdateHover(s, hit, e);
            }
            break;
    }
}

}  // namespace

void UiEvents::Feed(const PointerEvent& e) {
    Hook();
    R().queue.push_back(e);
}

void UiEvents::Process() {
    Hook();
    Router& r = R();
    // Layouts are brought up to date first so that the raycasts test current rectangles.
    if (!r.queue.empty()) Canvas::UpdateAllLayouts();
    for (size_t i = 0; i < r.queue.size(); ++i) {
        // Copied, not referenced: a handler may feed a report and make the queue reallocate.
        // Reports fed this way are routed in the same pass.
        PointerEvent e = r.queue[i];
        Route(e);
    }
    r.queue.clear();
    // The UI may have moved under a still mouse.
    if (PointerState* mouse = r.Find(kMouse); mouse && !mouse->down) {
        PointerEventData e;
        e.pointerId = kMouse;
        e.position = e.pressPosition = mouse->position;
        e.hit = Raycast(mouse->position);
        UpdateHover(*mouse, e.hit, e);
    }
}

GameObject* UiEvents::Raycast(Vec2 screen) {
    const auto& canvases = Canvas::Sorted();
    // Counts down with an unsigned index: three canvases give 2, 1, 0, and an empty list ends at
    // once. The first canvas with a hit wins.
    for (size_t i = canvases.size(); i-- > 0;)
        if (Graphic* g = canvases[i]->Raycast(screen)) return g->gameObject();
    return nullptr;
}

bool UiEvents::IsPointerOverUi(int pointerId) {
    PointerState* s = R().Find(pointerId);
    return s && Raycast(s->position) != nullptr;
}

bool UiEvents::IsPointerDown(int pointerId) {
    PointerState* s = R().Find(pointerId);
    return s && s->down;
}

// Clamped because Drag squares the threshold, where -10 would act like 10. At 0 the first move
// report starts the drag.
void UiEvents::SetDragThreshold(float pixels) { R().dragThreshold = std::max(0.f, pixels); }

void UiEvents::Reset() {
    Router& r = R();
    r.queue.clear();
    // Slots are overwritten in place, not erased, so the reference Route holds stays valid when a
    // handler calls this. No exit, up or end of drag is sent.
    for (auto& p : r.pointers) p = PointerState{};
}

}  // namespace Engine
