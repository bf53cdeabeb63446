/*
 * Draws a template's sprites as one UI graphic. Load instantiates the template in a private scene,
 * gathers its sprites and measures their bounds; Draw rebuilds those sprites each time with a
 * transform that fits the bounds into the rectangle. Changing Template is enough to trigger a
 * reload at the next Draw.
 */
#include "Code/UI/Misc/SkinIcon.h"

#include <algorithm>

#include "Code/UI/StatWidget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

namespace {
// Working buffer shared by all icons, so each use clears it first and nothing in it may be relied
// on between calls.
Engine::ShapeBuilder g_icon;

// Loads `name` into `scene` without waking it and lists its visible sprites, bottom first.
std::vector<Engine::SpriteRenderer*> LoadPicture(Engine::Scene& scene, const std::string& name, std::string& error) {
    scene.BeginBatch();  // never ended: nothing in the picture wakes
    try {
        Engine::Templates::InstantiateOrThrow(scene, name, {0, 0});
    } catch (const std::exception& e) {
        // Failure is reported as an empty list plus a message, so callers need not catch anything.
        error = e.what();
        return {};
    }
    std::vector<Engine::SpriteRenderer*> out;
    for (Engine::SpriteRenderer* s : scene.FindAll<Engine::SpriteRenderer>(true))
        // The fighter's health bar floats over it in play; it is no part of its picture.
        if (s->enabled() && s->gameObject()->ActiveInHierarchy() &&
            !s->gameObject()->GetComponentInParent<StatWidget>())
            out.push_back(s);
    // Stable, so sprites with equal sortingOrder keep the order in which the scene listed them.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    if (out.empty()) error = "template \"" + name + "\" has no sprite to draw";
    return out;
}
}  // namespace

SkinIcon::SkinIcon() = default;
SkinIcon::~SkinIcon() = default;

void SkinIcon::VisitFields(Engine::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("Template", Template);
}

bool SkinIcon::CanDraw(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "no icon template named";
        return false;
    }
    // The scene and its sprites die on return, so only whether the list is empty is used.
    Engine::Scene scratch("icon check", -1);
    return !LoadPicture(scratch, name, error).empty();
}

bool SkinIcon::SetTemplate(const std::string& name) {
    Template = name;
    return Load();
}

bool SkinIcon::Load() {
    // Recorded before loading, so a template that fails is not loaded and logged again on every
    // Draw.
    loaded = Template;
    // These pointers belong to the old scene, so they are dropped before it is replaced.
    sprites.clear();
    picture = std::make_unique<Engine::Scene>("icon " + Template, -1);
    std::string error;
    sprites = LoadPicture(*picture, Template, error);
    if (sprites.empty()) {
        Engine::Log::Error("SkinIcon: " + error);
        return false;
    }
    // Bounds of everything drawn, in the template root's units.
    g_icon.Clear();
    for (Engine::SpriteRenderer* s : sprites) s->Build(g_icon, s->transform().WorldMatrix());
    // Starts inside out so that the first vertex sets both corners; with no vertices the extent
    // stays negative and Draw stops.
    boundsMin = {1e9f, 1e9f};
    boundsMax = {-1e9f, -1e9f};
    for (const Engine::VertexPx& v : g_icon.Vertices()) {
        boundsMin = {std::min(boundsMin.x, v.pos.x), std::min(boundsMin.y, v.pos.y)};
        boundsMax = {std::max(boundsMax.x, v.pos.x), std::max(boundsMax.y, v.pos.y)};
    }
    g_icon.Clear();
    return true;
}

void SkinIcon::Draw(Engine::Painter& painter, float alpha) {
    if (loaded != Template) Load();
    Engine::RectTransform* rect = Rect();
    if (!rect || sprites.empty()) return;
    const Engine::Vec2 size = rect->Size();
    const Engine::Vec2 extent = boundsMax - boundsMin;
    if (!(size.x > 0) || !(size.y > 0) || !(extent.x > 0) || !(extent.y > 0)) return;
    // The smaller ratio keeps the proportions, with a 5% margin. A 200 by 100 rectangle and a 4 by
    // 5 picture give min(50, 20) × 0.95 = 19, so the picture is drawn 95 high.
    const float scale = std::min(size.x / extent.x, size.y / extent.y) * 0.95f;
    const Engine::Vec2 mid = (boundsMin + boundsMax) * 0.5f;
    // Root units to the rectangle's own units (y up, as the picture's), centred.
    const Engine::Affine2 fit{scale, 0, 0, scale, size.x * 0.5f - scale * mid.x, size.y * 0.5f - scale * mid.y};
    // Applied right to left: the sprite's own matrix, then the fit, then the rectangle's place on
    // screen.
    const Engine::Affine2 toScreen = rect->LocalToScreen() * fit;
    const Engine::Color tintNow = DrawColor(alpha);
    g_icon.Clear();
    for (Engine::SpriteRenderer* s : sprites) {
        const Engine::Color own = s->color;
        const Engine::Color outline = s->outlineColor;
        // The tint is written into the sprite only for Build and undone below, or it would
        // compound with each Draw. The outline keeps its own colour and takes just the tint's
        // alpha.
        s->color = {own.r * tintNow.r, own.g * tintNow.g, own.b * tintNow.b, own.a * tintNow.a};
        s->outlineColor = {outline.r, outline.g, outline.b, outline.a * tintNow.a};
        s->Build(g_icon, toScreen * s->transform().WorldMatrix());
        s->color = own;
        s->outlineColor = outline;
    }
    g_icon.Draw(painter);
}

BRAWLICK_REGISTER_COMPONENT(SkinIcon, "SkinIcon");

}  // namespace Code::UI
