/*
 * Draws a template's sprites as a picture inside a UI rectangle. Draw asks a process-wide cache
 * for the sprites and their bounds, turns the bounds, works out a scale and offset that fit them,
 * and builds the sprites again under the resulting matrix. The cache fills on demand and is keyed
 * by template name and left-out names, so icons with equal settings share one built copy. Sprite
 * pointers in a cached picture belong to the cache's scene and rely on it staying alive.
 */
#include "Code/UI/Misc/TemplateIcon.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

using Engine::Affine2;
using Engine::Vec2;

namespace {

// One template's pictured shapes: its sprite renderers in drawing order and their bounds in
// template units (computed with no turn).
struct Picture {
    std::vector<Engine::SpriteRenderer*> sprites;
    Vec2 min{}, max{};
    bool empty = true;
};

// Builds each template once into a scene that nothing ever wakes, so the copies stay inert.
class PictureCache {
public:
    // The entry is made before loading, so a missing or failing template is remembered as empty
    // and not tried again on the next draw. Leave is part of the key in its given order: "a", "b"
    // and "b", "a" give two entries. The returned reference stays good because a std::map does not
    // move its elements when others are added.
    const Picture& Get(const std::string& name, const std::vector<std::string>& leave) {
        std::string key = name;
        for (const std::string& l : leave) key += "|" + l;
        auto it = pictures_.find(key);
        if (it != pictures_.end()) return it->second;
        Picture& p = pictures_[key];
        // A name with no template file (an icon not drawn yet) pictures nothing, quietly: the
        // caller falls back to another template.
        std::error_code ec;
        if (!std::filesystem::exists(Engine::Paths::AssetDir() / "templates" / (name + ".json"), ec)) return p;
        Engine::GameObject* root = nullptr;
        try {
            root = Engine::Templates::InstantiateOrThrow(scene_, name, {0, 0});
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("TemplateIcon: ") + e.what());
        }
        if (root) Collect(root, leave, p);
        return p;
    }

    PictureCache() : scene_("icons", -1) { scene_.BeginBatch(); }

private:
    static void Collect(Engine::GameObject* root, const std::vector<std::string>& leave, Picture& p) {
        std::vector<Engine::GameObject*> stack{root};
        while (!stack.empty()) {
            Engine::GameObject* go = stack.back();
            stack.pop_back();
            // Skipping here also drops everything below the object, since its children are not
            // pushed. The root is tested too, so leaving out its name empties the picture.
            if (!go->ActiveSelf() || std::find(leave.begin(), leave.end(), go->name) != leave.end()) continue;
            for (const auto& c : go->Components())
                if (auto* s = dynamic_cast<Engine::SpriteRenderer*>(c.get()); s && s->enabled()) p.sprites.push_back(s);
            for (Engine::Transform* child : go->transform.Children()) stack.push_back(child->Owner());
        }
        // The sort must be stable: renderers of equal order keep the order of the walk, in which
        // the stack yields the last child first.
        std::stable_sort(p.sprites.begin(), p.sprites.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        Engine::ShapeBuilder shapes;
        const Affine2 fine = Affine2::TRS({0, 0}, 0, {100, 100});  // curves cut as at 100 px a unit
        for (Engine::SpriteRenderer* s : p.sprites) s->Build(shapes, fine * s->transform().WorldMatrix());
        // The limits start inside out, so the first vertex replaces all four.
        float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        float hi[2] = {-lo[0], -lo[1]};
        for (const auto& v : shapes.Vertices()) {
            lo[0] = std::min(lo[0], v.pos.x);
            lo[1] = std::min(lo[1], v.pos.y);
            hi[0] = std::max(hi[0], v.pos.x);
            hi[1] = std::max(hi[1], v.pos.y);
        }
        // With no vertices the limits are still inside out; returning here keeps them out of the
        // picture and leaves it marked empty.
        if (shapes.Empty()) return;
        // Undoes the scale of 100 used for building: a vertex at 250 is 2.5 template units.
        p.min = {lo[0] / 100, lo[1] / 100};
        p.max = {hi[0] / 100, hi[1] / 100};
        p.empty = false;
    }

    Engine::Scene scene_;
    std::map<std::string, Picture> pictures_;
};

PictureCache& Cache() {
    static PictureCache* cache = new PictureCache();  // kept to the end of the process
    return *cache;
}

// Scratch buffers shared by all icons; their contents last until the next Draw refills them.
Engine::ShapeBuilder g_shapes;
std::vector<Engine::VertexPx> g_vertices;

}  // namespace

void TemplateIcon::VisitFields(Engine::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("Template", Template);
    v("Fallback", Fallback);
    v("Rotation", Rotation);
    v("Fill", Fill);
    v("Leave", Leave);
}

void TemplateIcon::Draw(Engine::Painter& painter, float alpha) {
    Engine::RectTransform* rect = Rect();
    if (!rect || Template.empty()) return;
    const Vec2 size = rect->Size();
    // Written as a negated test so that a NaN size is turned away as well.
    if (!(size.x > 0) || !(size.y > 0)) return;
    const Engine::Color tintNow = DrawColor(alpha);
    if (tintNow.a <= 0) return;
    const Picture* picture = &Cache().Get(Template, Leave);
    if (picture->empty && !Fallback.empty()) picture = &Cache().Get(Fallback, Leave);
    const Picture& p = *picture;
    if (p.empty) return;
    // Bounds of the turned picture: the turned corners of its unturned box.
    const Affine2 turn = Affine2::TRS({0, 0}, Rotation, {1, 1});
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
    // A 2 by 1 box turned by 90 degrees becomes 1 by 2. In a 100 by 100 rectangle with Fill 0.9
    // the scale is min(100, 50) * 0.9 = 45, so the picture is 45 wide and 90 high.
    for (Vec2 corner : {p.min, Vec2{p.max.x, p.min.y}, p.max, Vec2{p.min.x, p.max.y}}) {
        const Vec2 q = turn.Apply(corner);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // The floor keeps the division below finite for a picture with no width or height.
    const Vec2 extent{std::max(hi.x - lo.x, 1e-4f), std::max(hi.y - lo.y, 1e-4f)};
    const float scale = std::min(size.x / extent.x, size.y / extent.y) * Fill;
    const Vec2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    const Affine2 fit =
        Affine2::TRS({size.x * 0.5f - centre.x * scale, size.y * 0.5f - centre.y * scale}, 0, {scale, scale});
    // Applied from right to left: the turn comes first, because the centre and scale in fit were
    // measured on the turned box.
    const Affine2 toScreen = rect->LocalToScreen() * fit * turn;
    g_shapes.Clear();
    for (Engine::SpriteRenderer* s : p.sprites) s->Build(g_shapes, toScreen * s->transform().WorldMatrix());
    // The picture takes the graphic's tint and the canvas groups' alpha.
    g_vertices.assign(g_shapes.Vertices().begin(), g_shapes.Vertices().end());
    for (auto& v : g_vertices)
        v.color = {v.color.r * tintNow.r, v.color.g * tintNow.g, v.color.b * tintNow.b, v.color.a * tintNow.a};
    const auto& indices = g_shapes.Indices();
    painter.Triangles(g_vertices.data(), int(g_vertices.size()), indices.data(), int(indices.size()));
}

BRAWLICK_REGISTER_COMPONENT(TemplateIcon, "TemplateIcon");

}  // namespace Code::UI
