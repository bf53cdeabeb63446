/*
 * Builds the world half of the gallery scene in code and wraps a scene loader so that one extra
 * index opens it. Small helpers make a game object, place it and attach a renderer, which they
 * hand back so the caller can fill in the geometry. AddGalleryWorld strings these calls together
 * with positions from GalleryLayout, so a change there moves both the scene and what the tests
 * look at. Nothing is kept between calls: the scene passed in receives every object. Where sprites
 * overlap, sorting order decides first and creation order breaks ties, so the order of calls
 * matters.
 */
#include "engine/showcase/Gallery.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace Engine::Showcase {

using namespace Engine;
namespace L = GalleryLayout;

namespace {

// Turns its object steadily, so a running gallery shows that frames advance.
class GallerySpinner : public Component {
public:
    // At 45 degrees a second a full turn takes 8 seconds.
    float degreesPerSecond = 45;
    // Scaling by the frame's delta time keeps the speed the same at any frame rate.
    void Update() override { transform().localRotation += degreesPerSecond * Time::DeltaTime(); }
};

// Position and angle are set as local values, so under a parent they are relative to it; the limbs
// and the sword rely on this.
GameObject* Make(Scene& s, const char* name, Vec2 at, Transform* parent = nullptr, float degrees = 0) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform.localPosition = {at.x, at.y, 0};
    go->transform.localRotation = degrees;
    return go;
}

// Sets only what every shape shares. The caller still has to give the geometry through the
// returned renderer: `size` for a box or capsule, `radius` for a circle, `points` for a polygon or
// line.
SpriteRenderer* Sprite(GameObject* go, SpriteShape shape, Color color, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->shape = shape;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// Order 50 puts labels above everything else in the world, where the highest other order is the
// sparks' 10.
void Label(Scene& s, const char* text, Vec2 at, float size = 0.26f, TextMeshAnchor anchor = TextMeshAnchor::Center,
           Color color = {0.72f, 0.76f, 0.84f, 1}) {
    auto* t = Make(s, "Label", at)->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = size;
    t->anchor = anchor;
    t->color = color;
    t->sortingOrder = 50;
}

std::vector<Vec2> ArrowOutline() {
    return {{0, -0.2f}, {0.9f, -0.2f}, {0.9f, -0.5f}, {1.5f, 0}, {0.9f, 0.5f}, {0.9f, 0.2f}, {0, 0.2f}};
}

// A stick figure from capsules and a circle, limbs hung from pivots so they turn at the joints.
GameObject* StickFigure(Scene& s, const char* name, Vec2 at, float xScale, Color body) {
    const Color outline{0.05f, 0.05f, 0.07f, 1};
    GameObject* root = Make(s, name, at);
    // The scale sits on the root, so all parts inherit it: with -1 the eye at x = 0.13 moves to
    // the left side and the figure faces left.
    root->transform.localScale = {xScale, 1, 1};
    auto limb = [&](const char* n, Vec2 pivot, float degrees, Vec2 size, int order) {
        GameObject* p = Make(s, n, pivot, &root->transform, degrees);
        // Shifts the capsule down so that the pivot falls on the centre of its upper round end.
        // For a leg of 0.22 by 1.05 the offset is -0.525 + 0.11 = -0.415, so the leg reaches from
        // 0.11 above the pivot to 0.94 below it. Turning the pivot then swings the limb without
        // opening a gap at the joint.
        GameObject* seg = Make(s, "Segment", {0, -size.y * 0.5f + size.x * 0.5f}, &p->transform);
        auto* r = Sprite(seg, SpriteShape::Capsule, body, order);
        r->size = size;
        r->outlineWidth = 0.035f;
        r->outlineColor = outline;
        return p;
    };
    // Orders layer the figure: legs and back arm at 0, torso 1, head 2, eye and front arm 3.
    limb("LegBack", {0, -0.55f}, -14, {0.22f, 1.05f}, 0);
    limb("LegFront", {0, -0.55f}, 16, {0.22f, 1.05f}, 0);
    limb("ArmBack", {0, 0.45f}, -35, {0.2f, 0.85f}, 0);
    auto* torso = Sprite(Make(s, "Torso", {0, 0}, &root->transform), SpriteShape::Capsule, body, 1);
    torso->size = {0.34f, 1.35f};
    torso->outlineWidth = 0.035f;
    torso->outlineColor = outline;
    auto* head = Sprite(Make(s, "Head", {0, 1.0f}, &root->transform), SpriteShape::Circle, body, 2);
    head->radius = 0.3f;
    head->outlineWidth = 0.035f;
    head->outlineColor = outline;
    auto* eye = Sprite(Make(s, "Eye", {0.13f, 1.05f}, &root->transform), SpriteShape::Circle, outline, 3);
    eye->radius = 0.055f;
    // Limbs hang straight down at 0 degrees, so 110 lifts this arm 20 degrees past the horizontal.
    // The name is what the sword code looks up.
    limb("ArmFront", {0, 0.45f}, 110, {0.2f, 0.85f}, 3);
    return root;
}

}  // namespace

void AddGalleryWorld(Scene& s) {
    GameObject* cam = Make(s, "Main Camera", {0, 0});
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = L::kCameraSize;
    camera->backgroundColor = {0.11f, 0.13f, 0.18f, 1};

    // Ground.
    auto* ground = Sprite(Make(s, "Ground", {0, -4.3f}), SpriteShape::Box, {0.27f, 0.31f, 0.26f, 1}, -10);
    // Centred at y = -4.3, the slab spans y from -4.7 to -3.9; order -10 keeps it behind all other
    // sprites.
    ground->size = {17.5f, 0.8f};
    ground->cornerRadius = 0.12f;

    // Sorting order: the red box is made first with order 5, the green circle after it with
    // order 2 (so it shows below the red), the blue capsule last with order 5 (above the red).
    auto* red = Sprite(Make(s, "RedBox", {L::kRedX, L::kRedY}), SpriteShape::Box, {0.86f, 0.2f, 0.22f, 1}, 5);
    red->size = {L::kRedSize, L::kRedSize};
    auto* green =
        Sprite(Make(s, "GreenCircle", {L::kGreenX, L::kGreenY}), SpriteShape::Circle, {0.22f, 0.78f, 0.34f, 1}, 2);
    green->radius = L::kGreenRadius;
    auto* blue =
        Sprite(Make(s, "BlueCapsule", {L::kBlueX, L::kBlueY}), SpriteShape::Capsule, {0.2f, 0.45f, 0.95f, 1}, 5);
    // The point (-4.5, 0.6) lies inside all three shapes and so shows blue. Moving or resizing one
    // of them must keep such a common area, or the sorting is no longer visible.
    blue->size = {L::kBlueLength, L::kBlueThickness};
    Label(s, "sorting order", {-4.6f, -0.45f});

    // A bar turned 30 degrees.
    auto* bar = Sprite(Make(s, "RotatedBar", {L::kBarX, L::kBarY}, nullptr, L::kBarDegrees), SpriteShape::Box,
                       {0.98f, 0.84f, 0.2f, 1}, 0);
    bar->size = {L::kBarLength, L::kBarThickness};
    bar->outlineWidth = 0.04f;
    bar->outlineColor = {0.35f, 0.25f, 0.02f, 1};
    Label(s, "rotated", {L::kBarX, 1.6f});

    // The same arrow plain and under a mirroring parent.
    const Color arrowColor{0.97f, 0.58f, 0.16f, 1};
    auto* plain = Sprite(Make(s, "PlainArrow", {L::kPlainArrowX, L::kArrowY}), SpriteShape::Polygon, arrowColor, 0);
    plain->points = ArrowOutline();
    GameObject* mirror = Make(s, "Mirror", {L::kMirroredArrowX, L::kArrowY});
    // The flip is on the parent, so the sprite must pick it up through its inherited transform.
    // The tip at local x = 1.5 lands at 2.8 - 1.5 = 1.3, and the outline's winding is reversed in
    // world space.
    mirror->transform.localScale = {-1, 1, 1};
    auto* mirrored = Sprite(Make(s, "MirroredArrow", {0, 0}, &mirror->transform), SpriteShape::Polygon, arrowColor, 0);
    mirrored->points = ArrowOutline();
    Label(s, "mirrored | plain", {(L::kMirroredArrowX + L::kPlainArrowX) * 0.5f, 1.6f});

    // A row of shapes: a concave star, a rounded box with an outline, an outlined circle.
    std::vector<Vec2> star;
    // Ten points 36 degrees apart, starting straight up, with the radius alternating between 0.8
    // for tips and 0.34 for notches. So i = 0 gives (0, 0.8) and i = 1, at 126 degrees, about
    // (-0.2, 0.28).
    for (int i = 0; i < 10; ++i) {
        const float a = Pi / 2 + i * Pi / 5, r = (i % 2) ? 0.34f : 0.8f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    auto* starSprite = Sprite(Make(s, "Star", {-1.4f, 0.1f}), SpriteShape::Polygon, {0.62f, 0.36f, 0.9f, 1}, 0);
    starSprite->points = star;
    starSprite->outlineWidth = 0.05f;
    starSprite->outlineColor = {0.95f, 0.92f, 1, 1};
    auto* rounded = Sprite(Make(s, "RoundedBox", {0.9f, 0.1f}), SpriteShape::Box, {0.12f, 0.62f, 0.62f, 1}, 0);
    rounded->size = {1.6f, 1.0f};
    rounded->cornerRadius = 0.25f;
    rounded->outlineWidth = 0.06f;
    rounded->outlineColor = {0.9f, 0.98f, 0.98f, 1};
    auto* ring = Sprite(Make(s, "OutlinedCircle", {3.1f, 0.1f}), SpriteShape::Circle, {0.95f, 0.45f, 0.62f, 1}, 0);
    ring->radius = 0.55f;
    ring->outlineWidth = 0.08f;
    ring->outlineColor = {0.2f, 0.05f, 0.1f, 1};
    auto* spinner = Sprite(Make(s, "Spinner", {4.7f, 0.1f}), SpriteShape::Box, {0.85f, 0.85f, 0.9f, 1}, 0);
    spinner->size = {0.8f, 0.8f};
    spinner->cornerRadius = 0.12f;
    spinner->gameObject()->AddComponent<GallerySpinner>();

    // Two stick figures, the right one mirrored by its scale and holding a line sprite.
    StickFigure(s, "Figure", {-0.6f, -2.3f}, 1, {0.93f, 0.93f, 0.96f, 1});
    GameObject* rival = StickFigure(s, "Rival", {1.6f, -2.3f}, -1, {0.95f, 0.55f, 0.5f, 1});
    // The name must match the pivot made in StickFigure; if it is not found, the rival is simply
    // left without a sword.
    if (Transform* arm = rival->transform.Find("ArmFront")) {
        // The arm ends 0.75 below its pivot, so -0.72 puts the grip just inside the hand. As a
        // child of the pivot the sword follows the arm's angle and the mirroring, and order 4
        // draws it over the arm's 3.
        auto* sword = Sprite(Make(s, "Sword", {0, -0.72f}, arm), SpriteShape::Line, {0.8f, 0.88f, 0.95f, 1}, 4);
        sword->points = {{0, 0}, {0, -0.9f}, {0.08f, -1.05f}};
        sword->lineWidth = 0.07f;
    }

    // A zigzag line in world space.
    auto* zig = Make(s, "Zigzag", {0, 0})->AddComponent<LineRenderer>();
    // Nine points from x = -6.6 to -2.6, low at y = -2.85 for even i and high at -1.95 for odd i,
    // so the line starts and ends low.
    for (int i = 0; i <= 8; ++i) zig->points.push_back({-6.6f + i * 0.5f, -2.4f + ((i % 2) ? 0.45f : -0.45f)});
    zig->width = 0.09f;
    zig->color = {0.45f, 0.75f, 1, 1};
    zig->sortingOrder = 1;
    Label(s, "line", {-4.6f, -3.25f});

    // A burst of sparks that repeats, and a steady trickle of smoke.
    auto* sparks = Make(s, "Sparks", {L::kSparksX, L::kSparksY})->AddComponent<ParticleSystem>();
    sparks->looping = true;
    sparks->duration = 1.5f;
    // No steady emission: the burst below is the only source of sparks.
    sparks->emissionRate = 0;
    sparks->bursts = {{0, L::kSparksBurst}};
    sparks->startColor = {1, 0.82f, 0.3f, 1};
    sparks->startSize = 0.2f;
    sparks->startSpeed = {2, 4};
    // Shorter than the 1.5 of the loop, so one burst has died out before the next begins and the
    // 60 sparks stay well under maxParticles.
    sparks->startLifetime = 1.2f;
    sparks->gravityModifier = 0.5f;
    sparks->angle = 70;
    sparks->colorOverLifetime = true;
    sparks->colorStart = {1, 1, 1, 1};
    sparks->colorEnd = {1, 0.4f, 0.1f, 0.15f};
    sparks->sizeOverLifetime = 0.3f;
    sparks->sortingOrder = 10;
    sparks->maxParticles = 200;
    auto* smoke = Make(s, "Smoke", {3.4f, -3.8f})->AddComponent<ParticleSystem>();
    // With a lifetime of 2.5 this settles at about 8 * 2.5 = 20 puffs alive at once.
    smoke->emissionRate = 8;
    smoke->startColor = {0.6f, 0.62f, 0.68f, 0.7f};
    smoke->startSize = 0.35f;
    smoke->startSpeed = {0.4f, 0.8f};
    smoke->startLifetime = 2.5f;
    smoke->shapeType = ParticleShape::Circle;
    smoke->angle = 60;
    smoke->radius = 0.2f;
    smoke->colorOverLifetime = true;
    // Alpha ends at 0, so a puff fades out instead of vanishing at the end of its life.
    smoke->colorEnd = {1, 1, 1, 0};
    smoke->sizeOverLifetime = 1.8f;
    smoke->sortingOrder = 9;
    Label(s, "particles", {L::kSparksX, -3.25f});

    // World text, centred and left-anchored.
    auto* title = Make(s, "Title", {L::kTitleX, L::kTitleY})->AddComponent<TextMesh>();
    title->text = "Brawlick 画廊 Gallery";
    title->characterSize = L::kTitleSize;
    title->color = {1, 1, 1, 1};
    title->sortingOrder = 50;
    Label(s, "world text: left anchored 左对齐", {-6.6f, 3.35f}, 0.3f, TextMeshAnchor::Left, {0.55f, 0.9f, 0.6f, 1});
}

// Neither part clears the scene first, so a second call on the same scene adds a second set of
// objects.
void BuildGallery(Scene& scene) {
    AddGalleryWorld(scene);
    AddGalleryUi(scene);
}

Runtime::SceneLoader WithGallery(Runtime::SceneLoader next) {
    // The returned loader owns `next`, so the caller need not keep it alive.
    return [next = std::move(next)](Scene& scene, int index) -> bool {
        // Checked before `next`, which therefore never sees the gallery's index.
        if (index == kGallerySceneIndex) {
            BuildGallery(scene);
            return true;
        }
        // Calling an empty std::function would throw, so a missing loader is reported and answered
        // with false instead.
        if (next) return next(scene, index);
        Log::Error("no scene loader knows scene " + std::to_string(index));
        return false;
    };
}

}  // namespace Engine::Showcase
