// Sets off every pooled effect in a small scene and renders it offscreen at a few moments, so
// the look of the effect templates can be judged by eye:
//   effects_preview OUT_DIR [WIDTH HEIGHT]
// writes OUT_DIR/effects_0030ms.png and so on, one picture per moment.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Code/Misc/CameraShake.h"
#include "Code/Pooling/Pools.h"
#include "Code/Statics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// The position is local, so with a parent given `at` is measured from that parent. The caller sets
// shape, size and colour on the returned renderer.
SpriteRenderer* Shape(Scene& s, const std::string& name, Vec2 at, float rotation, Transform* parent = nullptr) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform.localPosition = {at.x, at.y, 0};
    go->transform.localRotation = rotation;
    return go->AddComponent<SpriteRenderer>();
}

// A stand-in fighter, only for judging the effects' scale: capsules in the player's blue.
GameObject* Figure(Scene& s, Vec2 at) {
    GameObject* root = s.CreateGameObject("Figure");
    root->transform.localPosition = {at.x, at.y, 0};
    const Color blue{0.184f, 0.42f, 1, 1};
    struct Limb {
        const char* name;
        Vec2 at;
        float rotation;
        Vec2 size;
    };
    // Each size is length by thickness before the turn: the torso, 0.62 by 0.19 and turned 90
    // degrees, stands upright with its middle at 1.15. The legs at 80 and 100 degrees lean equally
    // to either side of upright.
    const Limb limbs[] = {{"Torso", {0, 1.15f}, 90, {0.62f, 0.19f}},
                          {"LegA", {-0.12f, 0.42f}, 80, {0.8f, 0.16f}},
                          {"LegB", {0.12f, 0.42f}, 100, {0.8f, 0.16f}},
                          {"ArmA", {-0.28f, 1.2f}, 60, {0.7f, 0.14f}},
                          {"ArmB", {0.3f, 1.22f}, 120, {0.7f, 0.14f}}};
    for (const Limb& l : limbs) {
        SpriteRenderer* r = Shape(s, l.name, l.at, l.rotation, &root->transform);
        r->shape = SpriteShape::Capsule;
        r->size = l.size;
        r->color = blue;
        r->sortingOrder = 4;
    }
    SpriteRenderer* head = Shape(s, "Head", {0, 1.68f}, 0, &root->transform);
    head->shape = SpriteShape::Circle;
    head->radius = 0.2f;
    head->color = blue;
    // One above the limbs' 4, because the arms' upper ends reach the edge of the head.
    head->sortingOrder = 5;
    return root;
}

// The one size goes to both the collider and the sprite, so the drawn edge is also the edge that
// physics meets. `at` is the centre, not a corner.
void Block(Scene& s, const std::string& name, Vec2 at, Vec2 size) {
    GameObject* go = s.CreateGameObject(name);
    go->layer = 6;
    go->transform.localPosition = {at.x, at.y, 0};
    go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->size = size;
    r->color = {0.227f, 0.255f, 0.314f, 1};
    r->sortingOrder = -5;
}

// The pools must already be in the scene, since each Instance() is used without a check. Positions
// are in world units and fit the figure, floor and wall that main places.
void SetOff(GameObject* figure) {
    using namespace Code;
    // The figure's root is at x -3.2, so this point lies 0.15 to the right of its middle line, at
    // the height of the upper torso.
    const Vec2 hit{-3.05f, 1.35f};
    BloodPool::Instance()->Play(hit);
    BloodSprayPool::Instance()->Play(hit, {1, 0.35f});
    HitPool::Instance()->Play(hit);
    CritPool::Instance()->Play({-1.3f, 2.3f});
    CritPool::Instance()->Play({0.3f, 2.9f});
    // Three stains lie on the floor's top at y 0. The fourth is on the wall: its centre is at -5.4
    // and it is 0.6 wide, so its right face is at -5.1.
    for (Vec2 p : {Vec2{-2.3f, 0.0f}, Vec2{-1.7f, 0.0f}, Vec2{-3.8f, 0.0f}, Vec2{-5.1f, 1.2f}})
        BloodDecalsPool::Instance()->Play(p);
    // The parent is set first, because the local position and rotation written next are measured
    // from it. With the figure at (-3.2, 0) the fountain starts at world (-3.15, 1.5).
    if (Transform* fountain = BloodFountainPool::Instance()->Play()) {
        fountain->SetParent(&figure->transform, false);
        fountain->localPosition = {0.05f, 1.5f, 0};
        fountain->localRotation = -35;
    }
    SparksPool::Instance()->Play({-1.2f, 0.9f});
    HitBlockParticlesPool::Instance()->Play({0.6f, 0.0f});
    // Six coins start 0.3 apart, from x -4.6 to -3.1, and a null from the pool just skips that
    // coin. The random pushes repeat from run to run because main seeds the generator.
    for (int k = 0; k < 6; ++k) {
        if (Rigidbody2D* coin = CoinPool::Instance()->Coin({-4.6f + 0.3f * k, 2.2f}))
            coin->AddForce({Random::Range(-0.5f, 0.5f), Random::Range(0.5f, 1.f)}, ForceMode2D::Impulse);
    }
    ExplosionPool::Instance()->Explode(Vec3{4.0f, 1.3f, 0}, 4);
    ExplosionPool::Instance()->Explode(Vec3{1.9f, 3.3f, 0}, 1.5f);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Paths::UseScratchDataDir("brawlick-effects-preview");  // never the player's data
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // The size is read only when both numbers are given; a lone WIDTH is ignored and the picture
    // stays 1280x720.
    const int width = argc >= 4 ? std::atoi(argv[2]) : 1280;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 720;
    std::filesystem::create_directories(out);

    Random::Seed(1);
    Runtime::Reset();
    Code::Statics::IsShakingEnabled = false;  // a still camera for pictures
    Scene& s = Runtime::Instance().CurrentScene();

    GameObject* cam = s.CreateGameObject("Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0.3f, 1.6f, -10};
    auto* camera = cam->AddComponent<Camera>();
    // Half the height of the view: with the camera at y 1.6 the picture spans y -1.4 to 4.6, which
    // holds the floor's top and the upper explosion at 3.3.
    camera->orthographicSize = 3.0f;
    camera->backgroundColor = {0.933f, 0.949f, 0.969f, 1};
    cam->AddComponent<Code::CameraShake>();

    Block(s, "Floor", {0, -0.5f}, {16, 1});
    Block(s, "Wall", {-5.4f, 1.5f}, {0.6f, 3});
    GameObject* figure = Figure(s, {-3.2f, 0});

    // Must come before SetOff, which plays the effects through these pools.
    if (!Templates::Instantiate("effects/pools", {0, 0})) return 1;
    SetOff(figure);

    Screen::Set(width, height);
    auto painter = SdlPainter::CreateOffscreen(width, height);
    if (!painter) return 1;
    double now = 0;
    for (int ms : {30, 120, 300, 700}) {
        // `now` carries over between moments, so the pictures come from one continuous run. Each
        // is taken at the first tick on or after its time: 30 ms after 2 ticks (33 ms), 120 ms
        // after 8 (133 ms). The small allowance keeps rounding in the sum from adding a 19th tick
        // at 300 ms, which is exactly 18.
        while (now + 1e-9 < ms / 1000.0) {
            Runtime::Instance().Tick(1.0 / 60);
            now += 1.0 / 60;
        }
        RenderSystem::Render(*painter, s, camera);
        char name[64];
        std::snprintf(name, sizeof name, "effects_%04dms.png", ms);
        if (!painter->SavePng((out / name).string())) return 1;
        std::printf("%s\n", (out / name).string().c_str());
    }
    painter.reset();
    Runtime::Reset();
    return 0;
}
