// World renderers through the render system: the enable switch, sorting, mirroring, lines,
// world text anchoring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

// Alpha is left out of the comparison, so only the visible colour channels count.
bool Close(Rgba8 a, Rgba8 b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

const Rgba8 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// 200x200 pixels showing world -5..5 both ways: 20 px per unit, world origin at (100, 100).
class WorldRender : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        // The screen has the same size as the painter below, so a point from the camera can be
        // used directly as a pixel position.
        Screen::Set(200, 200);
        GameObject* cam = scene().CreateGameObject("cam");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        painter = SdlPainter::CreateOffscreen(200, 200);
        ASSERT_TRUE(painter);
    }
    void TearDown() override {
        // The screen size is shared state that outlives the fixture; without this, later tests in
        // the same process would start with 200x200.
        Screen::Set(1280, 720);
        FreshRuntime::TearDown();
    }
    SpriteRenderer* Box(Vec2 at, Vec2 size, Color c, int order = 0, Transform* parent = nullptr) {
        GameObject* go = scene().CreateGameObject("box", parent);
        go->transform.localPosition = {at.x, at.y, 0};
        auto* s = go->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Box;
        s->size = size;
        s->color = c;
        s->sortingOrder = order;
        return s;
    }
    // Draws a new frame and then probes it. Pixel alone reads whatever the last frame left, so a
    // test must call Render after a change to the scene and may then use Pixel for more probes of
    // the same frame.
    Rgba8 Render(Vec2 world) {
        RenderSystem::Render(*painter);
        return Pixel(world);
    }
    Rgba8 Pixel(Vec2 world) {
        // With 20 pixels per unit, world x 1.25 becomes 100 + 25 = 125. The cast drops the
        // fraction, which selects the pixel containing the point.
        const Vec2 p = camera->WorldToScreenPoint(world);
        return painter->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* camera = nullptr;
    std::unique_ptr<SdlPainter> painter;
};

}  // namespace

TEST_F(WorldRender, EnableSwitchAndActiveFlagHideASprite) {
    SpriteRenderer* s = Box({0, 0}, {2, 2}, {1, 0, 0, 1});
    EXPECT_TRUE(Close(Render({0, 0}), kRed));
    // The renderer's own switch and the object's active flag are tested apart: each is turned back
    // on before the next is used, so a black pixel has a single cause.
    s->SetEnabled(false);
    EXPECT_TRUE(Close(Render({0, 0}), kBlack));
    s->SetEnabled(true);
    s->gameObject()->SetActive(false);
    EXPECT_TRUE(Close(Render({0, 0}), kBlack));
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(Close(Render({0, 0}), kRed));
    s->color.a = 0;
    EXPECT_TRUE(Close(Render({0, 0}), kBlack)) << "fully transparent";
}

TEST_F(WorldRender, SortingOrderThenCreationOrder) {
    struct Case {
        int firstOrder, secondOrder;
        Rgba8 expected;
    };
    const Case cases[] = {
        {0, 0, kGreen},  // equal: the later one on top
        {1, 0, kRed},    // the first has the higher order
        {0, 1, kGreen},
        {-3, -5, kRed},
    };
    for (const Case& c : cases) {
        SpriteRenderer* a = Box({0, 0}, {2, 2}, {1, 0, 0, 1}, c.firstOrder);
        // The first box spans x -1 to 1 and this one -0.5 to 1.5, so the probe at 0.2 lies in both
        // and shows whichever is drawn last.
        SpriteRenderer* b = Box({0.5f, 0}, {2, 2}, {0, 1, 0, 1}, c.secondOrder);
        EXPECT_TRUE(Close(Render({0.2f, 0}), c.expected)) << c.firstOrder << " vs " << c.secondOrder;
        // Both boxes must go before the next case, or they would take part in its sorting and
        // could cover the probe.
        scene().DestroyImmediate(a->gameObject());
        scene().DestroyImmediate(b->gameObject());
    }
    EXPECT_TRUE(Close(Render({0.2f, 0}), kBlack)) << "destroyed sprites are gone";
}

TEST_F(WorldRender, NegativeScaleMirrorsAndRotationTurns) {
    // A polygon lying right of its origin.
    GameObject* parent = scene().CreateGameObject("parent");
    GameObject* go = scene().CreateGameObject("flag", &parent->transform);
    auto* flag = go->AddComponent<SpriteRenderer>();
    flag->shape = SpriteShape::Polygon;
    // The shape reaches from x 0 to 3 only. One centred on its origin would look the same after
    // mirroring and prove nothing.
    flag->points = {{0, -0.5f}, {3, -0.5f}, {3, 0.5f}, {0, 0.5f}};
    flag->color = {0, 0, 1, 1};
    EXPECT_TRUE(Close(Render({1.5f, 0}), kBlue));
    EXPECT_TRUE(Close(Pixel({-1.5f, 0}), kBlack));
    // A negative scale on the parent also reverses the winding of the child's corners, and the
    // polygon must still be filled.
    parent->transform.localScale = {-1, 1, 1};
    EXPECT_TRUE(Close(Render({-1.5f, 0}), kBlue));
    EXPECT_TRUE(Close(Pixel({1.5f, 0}), kBlack));
    parent->transform.localScale = {1, 1, 1};
    // A quarter turn carries +x to +y, so the middle of the flag moves from (1.5, 0) to (0, 1.5).
    parent->transform.localRotation = 90;
    EXPECT_TRUE(Close(Render({0, 1.5f}), kBlue));
    EXPECT_TRUE(Close(Pixel({1.5f, 0}), kBlack));
}

TEST_F(WorldRender, OutlineSurroundsTheFill) {
    SpriteRenderer* s = Box({0, 0}, {2, 2}, {1, 0, 0, 1});
    // The outline lies outside the fill: the box ends at x 1, the outline at 1.5, so 1.25 is green
    // and 1.75 is background.
    s->outlineWidth = 0.5f;
    s->outlineColor = {0, 1, 0, 1};
    EXPECT_TRUE(Close(Render({0, 0}), kRed));
    EXPECT_TRUE(Close(Pixel({1.25f, 0}), kGreen));
    EXPECT_TRUE(Close(Pixel({1.75f, 0}), kBlack));
}

TEST_F(WorldRender, ShapesCoverTheirExtent) {
    struct Case {
        SpriteShape shape;
        Vec2 inside, outside;
    };
    // Each pair sits either side of an edge. The circle's outer point is about 1.13 from the
    // centre; the capsule is 0.5 wide each way and 1.5 tall each way; the line reaches 0.2 above
    // its axis.
    const Case cases[] = {
        {SpriteShape::Circle, {0.9f, 0}, {0.8f, 0.8f}},    // radius 1
        {SpriteShape::Capsule, {0, 1.3f}, {0.6f, 0}},      // size (1, 3): vertical
        {SpriteShape::Box, {1.9f, 0.9f}, {0, 1.2f}},       // size (4, 2) rounded slightly
        {SpriteShape::Line, {2.0f, 0.05f}, {2.0f, 0.5f}},  // (0,0)->(3,0), 0.4 thick
    };
    for (const Case& c : cases) {
        GameObject* go = scene().CreateGameObject("s");
        auto* s = go->AddComponent<SpriteRenderer>();
        s->shape = c.shape;
        s->color = {0, 1, 0, 1};
        s->radius = 1;
        s->size = c.shape == SpriteShape::Capsule ? Vec2{1, 3} : Vec2{4, 2};
        s->cornerRadius = 0.05f;
        s->points = {{0, 0}, {3, 0}};
        s->lineWidth = 0.4f;
        EXPECT_TRUE(Close(Render(c.inside), kGreen)) << "shape " << static_cast<int>(c.shape);
        EXPECT_TRUE(Close(Pixel(c.outside), kBlack)) << "shape " << static_cast<int>(c.shape);
        // The next shape is probed in the same area, so a shape left behind would light the point
        // that must stay black.
        scene().DestroyImmediate(go);
    }
}

TEST_F(WorldRender, LineRendererInWorldOrLocalSpace) {
    GameObject* go = scene().CreateGameObject("line");
    go->transform.localPosition = {0, 2, 0};
    auto* line = go->AddComponent<LineRenderer>();
    // The points have y 0 while the object sits at y 2, so the two spaces put the line in
    // different rows.
    line->points = {{-3, 0}, {3, 0}};
    line->width = 0.5f;
    line->color = {1, 0, 0, 1};
    EXPECT_TRUE(Close(Render({0, 0}), kRed)) << "world space ignores the object";
    EXPECT_TRUE(Close(Pixel({0, 2}), kBlack));
    line->useWorldSpace = false;
    EXPECT_TRUE(Close(Render({0, 2}), kRed)) << "local space follows it";
    EXPECT_TRUE(Close(Pixel({0, 0}), kBlack));
}

TEST_F(WorldRender, TextMeshAnchors) {
    if (!FontLibrary::Instance().Available()) GTEST_SKIP() << "no font installed";
    GameObject* go = scene().CreateGameObject("text");
    auto* t = go->AddComponent<TextMesh>();
    t->text = "HHHH";
    t->characterSize = 1;  // 20 px
    t->color = {1, 1, 1, 1};
    // Renders a fresh frame and counts the columns from x0 up to but not including x1 that hold at
    // least one lit pixel. Only rows 85 to 114 are read, around the anchor's row at 100, and the
    // break counts a column once however many of its pixels are lit.
    auto litColumns = [&](int x0, int x1) {
        RenderSystem::Render(*painter);
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 85; y < 115; ++y)
                if (!Close(painter->ReadPixel(x, y), kBlack, 20)) {
                    ++n;
                    break;
                }
        return n;
    };
    t->anchor = TextMeshAnchor::Center;
    EXPECT_GT(litColumns(60, 100), 5);
    EXPECT_GT(litColumns(100, 140), 5);
    t->anchor = TextMeshAnchor::Left;
    // The anchor is at x 100. The ranges stop at 98 and restart at 101, so a blended glyph edge
    // right at the anchor does not decide the result.
    EXPECT_EQ(litColumns(0, 99), 0);
    EXPECT_GT(litColumns(101, 160), 5);
    t->anchor = TextMeshAnchor::Right;
    EXPECT_GT(litColumns(40, 99), 5);
    EXPECT_EQ(litColumns(101, 200), 0);
}

TEST_F(WorldRender, NoCameraClearsBlackAndDrawsNoWorld) {
    // The box is 20 units wide in a view of 10, so it would cover every pixel if it were drawn.
    Box({0, 0}, {20, 20}, {1, 0, 0, 1});
    camera->SetEnabled(false);
    EXPECT_TRUE(Close(Render({0, 0}), kBlack));
    EXPECT_EQ(RenderSystem::LastFrame().renderers, 0);
}
