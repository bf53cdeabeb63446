/*
 * Draws, lays out and hit-tests UI trees over the game. Enabled canvases put themselves in a
 * shared list; DrawAll sorts it, then has each one lay out its grids and walk its tree with a
 * DrawPass, while Raycast walks the same tree in the same order to find what lies on top. For as
 * long as it runs, DrawAll also sets a shared draw size, which ScreenSize, and through it
 * ScaleFactor, reads in place of the Screen's.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Canvas, "Canvas");

namespace Engine {

namespace {

long g_nextSerial = 1;
// While drawing: the painter's size, which the layout follows (the Screen's otherwise).
bool g_drawing = false;
Vec2 g_drawSize{};

// Holds raw pointers to the enabled canvases. OnDisable, OnDestroy and the destructor each erase,
// which does nothing when the entry is already gone, so no entry outlives its canvas.
std::vector<Canvas*>& Registry() {
    // Never destroyed: canvases of a scene torn down at exit still unregister themselves.
    static auto* canvasesPtr = new std::vector<Canvas*>();
    auto& canvases = *canvasesPtr;
    return canvases;
}

bool Intersect(const RectPx& a, const RectPx& b, RectPx& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

// The rectangle a scroll view clips its children to, if this object is one.
bool ViewportClip(GameObject* go, RectPx& out) {
    auto* scroll = go->GetComponent<ScrollRect>();
    if (!scroll || !scroll->IsActiveAndEnabled()) return false;
    RectTransform* view = scroll->Viewport();
    if (!view) return false;
    out = view->ScreenRect();
    return true;
}

// A canvas further down the tree draws (and takes pointers) as a root of its own.
bool OwnCanvas(GameObject* child) { return child->GetComponent<Canvas>() != nullptr; }

void Layout(GameObject* go) {
    // Checking the object's own flag is enough, since the walk starts from an active canvas and
    // stops at each inactive object.
    if (!go->ActiveSelf()) return;
    // Parents first: a grid sized by its parent sees the parent's final size.
    for (auto& c : go->Components())
        if (auto* g = dynamic_cast<GridLayoutGroup*>(c.get()); g && g->IsActiveAndEnabled()) g->Layout();
    for (Transform* child : go->transform.Children())
        if (!OwnCanvas(child->Owner())) Layout(child->Owner());
}

struct DrawPass {
    Painter& painter;
    bool clipped = false;
    RectPx clip{};

    void Visit(GameObject* go, float alpha) {
        if (!go->ActiveSelf()) return;
        // Groups are gathered before anything is drawn, so one listed after a graphic on the same
        // object still fades it. alpha is passed by value, so siblings are not affected.
        for (auto& c : go->Components()) {
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled())
                alpha *= Clamp01(group->alpha);
        }
        for (auto& c : go->Components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !c->IsPendingDestroy())
                g->Draw(painter, alpha);
        }
        RectPx view;
        const bool wasClipped = clipped;
        const RectPx saved = clip;
        if (ViewportClip(go, view)) {
            RectPx next = view;
            // Nested views only narrow the clip: 0..100 with an inner 50..150 leaves 50..100.
            // Views that do not meet leave an empty clip, so the returned bool is not needed.
            if (clipped) Intersect(clip, view, next);
            clipped = true;
            clip = next;
            painter.SetClip(&clip);
        }
        for (Transform* child : go->transform.Children())
            if (!OwnCanvas(child->Owner())) Visit(child->Owner(), alpha);
        if (clipped != wasClipped || clip.x != saved.x || clip.y != saved.y || clip.w != saved.w || clip.h != saved.h) {
            clipped = wasClipped;
            clip = saved;
            painter.SetClip(clipped ? &clip : nullptr);
        }
    }
};

struct RaycastPass {
    Vec2 point;
    Graphic* hit = nullptr;

    void Visit(GameObject* go) {
        if (!go->ActiveSelf()) return;
        for (auto& c : go->Components()) {
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled() && !group->blocksRaycasts)
                return;  // neither it nor anything under it takes pointers
        }
        for (auto& c : go->Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            // Later hits replace earlier ones, so the last drawn wins. This holds only while the
            // walk keeps DrawPass's order: own graphics first, then the children in turn.
            if (g && g->enabled() && g->raycastTarget && g->HitTest(point)) hit = g;
        }
        RectPx view;
        // Stops only the children: the scroll view's own graphics, tested above, can be hit
        // outside the viewport.
        if (ViewportClip(go, view) && !view.Contains(point)) return;
        for (Transform* child : go->transform.Children())
            if (!OwnCanvas(child->Owner())) Visit(child->Owner());
    }
};

}  // namespace

void Canvas::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
    // Canvases draw as one overlay of the render system, over the world.
    static const int overlay = RenderSystem::AddOverlay([](Painter& p) { Canvas::DrawAll(p); });
    (void)overlay;
    // Given on the first enable and kept, so switching a canvas off and on does not move it among
    // its equals; 0 means none yet.
    if (serial_ == 0) serial_ = g_nextSerial++;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnDisable() { std::erase(Registry(), this); }
void Canvas::OnDestroy() { std::erase(Registry(), this); }

float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    // Written as !(x > 0) so that NaN fails too. Falling back to 1 also keeps Size from dividing
    // by zero.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // At a 1920 x 1080 reference, a 3840 x 1080 screen gives logs 1 and 0; a match of 0.5 blends
    // them to 0.5, a scale of about 1.41.
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Affine2 Canvas::CanvasToScreen() const {
    float s = ScaleFactor();
    // Flips y: at scale 2 on a screen 1080 high, (10, 20) becomes (20, 1040).
    return {s, 0, 0, -s, 0, ScreenSize().y};
}

void Canvas::UpdateLayout() {
    if (IsActiveAndEnabled()) Layout(gameObject());
}

void Canvas::Draw(Painter& painter) {
    if (!IsActiveAndEnabled()) return;
    UpdateLayout();
    DrawPass pass{painter};
    painter.SetClip(nullptr);
    pass.Visit(gameObject(), 1.f);
    painter.SetClip(nullptr);
}

Graphic* Canvas::Raycast(Vec2 screen) const {
    if (!IsActiveAndEnabled()) return nullptr;
    RaycastPass pass{screen};
    pass.Visit(gameObject());
    return pass.hit;
}

void Canvas::SetScreenSize(Vec2 pixels) {
    int w = int(std::lround(pixels.x)), h = int(std::lround(pixels.y));
    if (w > 0 && h > 0 && (w != Screen::Width() || h != Screen::Height())) Screen::Set(w, h);
}

Vec2 Canvas::ScreenSize() {
    if (g_drawing) return g_drawSize;
    return {float(Screen::Width()), float(Screen::Height())};
}

const std::vector<Canvas*>& Canvas::Sorted() {
    auto& r = Registry();
    // Sorted anew on each call, so a changed sortingOrder counts from the next one. Callers get
    // the live list, which grows if a canvas is enabled during their loop; an index stays usable
    // then, where an iterator might not.
    std::sort(r.begin(), r.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
    });
    return r;
}

void Canvas::DrawAll(Painter& painter) {
    if (painter.Width() <= 0 || painter.Height() <= 0) return;
    g_drawSize = {float(painter.Width()), float(painter.Height())};
    g_drawing = true;
    const auto& canvases = Sorted();
    for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->Draw(painter);
    g_drawing = false;
}

void Canvas::UpdateAllLayouts() {
    const auto& canvases = Sorted();
    for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->UpdateLayout();
}

}  // namespace Engine
