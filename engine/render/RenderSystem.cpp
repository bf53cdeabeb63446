/*
 * Draws one frame in two passes that share a single static State. The world pass copies the
 * scene's visible renderers into a scratch list, sorts them, and draws each one's shapes before
 * the next begins; the overlay pass then runs the callbacks in the order added. While callbacks
 * run, the overlay list keeps its size so the loop stays valid, and changes are settled at the
 * end. A standard exception from one drawer is logged and the others still draw.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeBuilder.h"

namespace Engine {

namespace {
struct Overlay {
    int id;
    std::function<void(Painter&)> draw;
};

struct State {
    std::vector<Renderer*> order;  // scratch, keeps its capacity
    std::vector<Overlay> overlays;
    std::vector<Overlay> addedWhileDrawing;
    bool drawingOverlays = false;
    ShapeBuilder shapes;
    RenderSystem::Stats stats;
    int nextOverlay = 1;
};

State& S() {
    static State s;
    return s;
}
}  // namespace

void RenderSystem::Render(Painter& painter) { Render(painter, Runtime::Instance().CurrentScene(), Camera::Main()); }

void RenderSystem::Render(Painter& painter, Scene& scene, const Camera* camera) {
    State& s = S();
    s.stats = {};
    painter.SetClip(nullptr);
    if (camera) {
        painter.Clear(camera->backgroundColor);
        const int w = painter.Width(), h = painter.Height();
        RenderContext ctx{painter, s.shapes, camera->WorldToScreenMatrix(w, h), camera->PixelsPerUnit(h)};
        s.order.clear();
        for (Renderer* r : Renderer::Visible())
            if (r->GetScene() == &scene && !r->IsPendingDestroy()) s.order.push_back(r);
        // Leaving the visible list moves its last entry into the gap, so that list's order is not
        // stable; unique creation indices make ties come out the same each frame.
        std::sort(s.order.begin(), s.order.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->CreationIndex() < b->CreationIndex();
        });
        for (Renderer* r : s.order) {
            s.shapes.Clear();
            try {
                r->Draw(ctx);
            } catch (const std::exception& e) {
                Log::Exception("Draw of " + r->TypeName() + " on '" + r->gameObject()->name + "': " + e.what());
            }
            // Shapes built before a throw are still counted and drawn.
            s.stats.triangles += s.shapes.TriangleCount();
            s.shapes.Draw(painter);
        }
        s.stats.renderers = static_cast<int>(s.order.size());
    } else {
        painter.Clear({0, 0, 0, 1});
    }
    // Overlays added or removed while drawing take effect after this pass.
    s.drawingOverlays = true;
    for (Overlay& o : s.overlays) {
        // An overlay removed by an earlier callback in this pass is skipped at once.
        if (o.id == 0 || !o.draw) continue;
        painter.SetClip(nullptr);
        try {
            o.draw(painter);
        } catch (const std::exception& e) {
            Log::Exception(std::string("render overlay: ") + e.what());
        }
    }
    s.drawingOverlays = false;
    std::erase_if(s.overlays, [](const Overlay& o) { return o.id == 0; });
    for (Overlay& o : s.addedWhileDrawing) s.overlays.push_back(std::move(o));
    s.addedWhileDrawing.clear();
    painter.SetClip(nullptr);
}

// Ids start at 1, which leaves 0 free to mark removed entries. Appending to overlays during the
// pass could move the callback that is running, so new entries wait in a second list.
int RenderSystem::AddOverlay(std::function<void(Painter&)> draw) {
    State& s = S();
    const int id = s.nextOverlay++;
    (s.drawingOverlays ? s.addedWhileDrawing : s.overlays).push_back({id, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    State& s = S();
    if (id <= 0) return;
    std::erase_if(s.addedWhileDrawing, [id](const Overlay& o) { return o.id == id; });
    if (s.drawingOverlays) {
        // Only marked, since a callback may remove itself while it runs, and erasing would destroy
        // or shift it.
        for (Overlay& o : s.overlays)
            if (o.id == id) o.id = 0;  // erased after the pass
    } else {
        std::erase_if(s.overlays, [id](const Overlay& o) { return o.id == id; });
    }
}

int RenderSystem::OverlayCount() {
    State& s = S();
    int n = static_cast<int>(s.addedWhileDrawing.size());
    for (const Overlay& o : s.overlays) n += o.id != 0;
    return n;
}

const RenderSystem::Stats& RenderSystem::LastFrame() { return S().stats; }

}  // namespace Engine
