/*
 * Builds small canvases of images, texts, toggles, buttons and scroll views, then checks what they
 * draw and how they answer pointers. Drawing goes through Canvas::DrawAll into a recording
 * painter, which is then asked for the colour at a point, the triangles or the text runs. Input
 * goes through the fixture's Pointer and Tap, and fades, springs and coasting are moved on by Tick
 * with chosen time steps. Positions are written in canvas units with y up and turned into screen
 * points with y down. Several tests are one long sequence, so later checks start from the state
 * the earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;
using TestSupport::RecordingPainter;
using TestSupport::RectInit;

namespace {

using P = PointerPhase;
constexpr Color kGreen{0, 1, 0, 1};

// Flips y for a screen 1080 high: canvas (400, 480) becomes screen (400, 600). The result is wrong
// for any other screen height, so points must not go through here once the screen size has been
// changed.
Vec2 S(float x, float y) { return {x, 1080 - y}; }

// A missing colour ends this helper before the optional is read, but an ASSERT in a helper returns
// only from the helper, so the calling test carries on. The small tolerance absorbs rounding in
// alpha products such as 0.8 x 0.5.
void ExpectColor(std::optional<Color> got, Color want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->r, want.r, 1e-4f);
    EXPECT_NEAR(got->g, want.g, 1e-4f);
    EXPECT_NEAR(got->b, want.b, 1e-4f);
    EXPECT_NEAR(got->a, want.a, 1e-4f);
}

class UiWidgetsTest : public TestSupport::UiFixture {
protected:
    RecordingPainter painter;
    // The reset comes first so that texts, triangles and colours describe this draw alone; without
    // it, counts such as texts.size() would add up over the draws of one test.
    void Draw() {
        painter.Reset();
        Canvas::DrawAll(painter);
    }
};

}  // namespace

TEST_F(UiWidgetsTest, ImageFillShowsThePartAskedFor) {
    Canvas* canvas = MakeCanvas();
    // 200 x 200 centred at (960, 540).
    Image* img = MakeImage(canvas, "img", {960, 540}, {200, 200}, kGreen);
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        // One point that must be painted and one that must stay bare. Together they pin down the
        // side the fill starts from as well as its size.
        Vec2 filled, empty;  // offsets from the centre, canvas units (y up)
    };
    // The box reaches 100 units each way from its centre. Horizontal 30% covers 60 units from the
    // left, so its edge lies at offset -40, between the probes at -50 and -30. Vertical 25% from
    // the top covers offsets 100 down to 50, so 80 is painted and 30 is not. Clockwise from the
    // bottom runs up the left side first, which is why the half fill paints x = -60.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, {-50, 0}, {50, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.5f, {50, 0}, {-50, 0}},
        {"horizontal 30%", FillMethod::Horizontal, 0, 0.3f, {-50, 60}, {-30, 60}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {0, -50}, {0, 50}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.25f, {0, 80}, {0, 30}},
        {"radial from the top, clockwise quarter", FillMethod::Radial360, 2, 0.25f, {50, 50}, {-50, 50}},
        {"radial from the top, clockwise three quarters", FillMethod::Radial360, 2, 0.75f, {-50, -50}, {-50, 50}},
        {"radial from the bottom, half", FillMethod::Radial360, 0, 0.5f, {-60, 10}, {60, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        Draw();
        ExpectColor(painter.ColorAt(S(960 + c.filled.x, 540 + c.filled.y)), kGreen);
        EXPECT_FALSE(painter.ColorAt(S(960 + c.empty.x, 540 + c.empty.y)).has_value());
    }
    // An empty fill must emit no geometry at all, which is stricter than finding no colour at one
    // point. The method is still Radial360 from the last case.
    img->fillAmount = 0;
    Draw();
    EXPECT_TRUE(painter.triangles.empty());
}

TEST_F(UiWidgetsTest, ImageShapesAndGroupAlpha) {
    Canvas* canvas = MakeCanvas();
    // Stretched over the whole canvas, so the children's positions read the same as canvas
    // positions while the group above them still applies.
    RectTransform* holder = MakeRect(canvas, "holder", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* group = holder->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* circle = MakeImage(holder, "circle", {400, 400}, {200, 200}, {1, 0, 0, 0.8f});
    circle->shape = ImageShape::Circle;
    Image* rounded = MakeImage(holder, "rounded", {1000, 400}, {200, 100}, {0, 0, 1, 1});
    rounded->shape = ImageShape::RoundedRect;
    rounded->cornerRadius = 30;
    // Probe distances: (305, 305) is about 134 from the circle's centre, beyond its radius of 100.
    // The rounded box spans 900 to 1100 by 350 to 450, and its upper left corner arc is centred at
    // (930, 420). The probe at (902, 448) is about 39.6 from there, beyond the radius of 30.
    Draw();
    ExpectColor(painter.ColorAt(S(400, 400)), {1, 0, 0, 0.4f});         // group alpha times own alpha
    EXPECT_FALSE(painter.ColorAt(S(305, 305)).has_value());             // a corner of the circle's box
    ExpectColor(painter.ColorAt(S(1000 - 95, 400)), {0, 0, 1, 0.5f});   // edge middle of the rounded box
    EXPECT_FALSE(painter.ColorAt(S(1000 - 98, 400 + 48)).has_value());  // its rounded-off corner
    // Pointers land inside the circle only.
    EXPECT_EQ(UiEvents::Raycast(S(400, 480)), circle->gameObject());
    // About 127 from the centre, so inside the box but outside the circle. The null result also
    // shows that the holder behind it does not catch pointers.
    EXPECT_EQ(UiEvents::Raycast(S(310, 310)), nullptr);
}

TEST_F(UiWidgetsTest, TextWrapsAlignsAndColoursThroughThePainter) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect(canvas, "label", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {150, 100}});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->fontSize = 40;  // ASCII measures 20 wide a character in the test painter
    text->color = {1, 1, 1, 1};
    text->alignment = TextAnchor::MiddleCenter;
    text->text = "Hello world";
    // At 20 a character the whole text needs 220 of the 150 available, so it breaks at the space.
    // Each word is 100 wide, leaving (150 - 100) / 2 = 25 on the left. Two lines of 40 leave (100
    // - 80) / 2 = 10 above, which puts the second line at 50.
    Draw();
    ASSERT_EQ(painter.texts.size(), 2u);
    EXPECT_EQ(painter.texts[0].text, "Hello");
    EXPECT_EQ(painter.texts[0].topLeft, (Vec2{25, 10}));
    EXPECT_EQ(painter.texts[1].text, "world");
    EXPECT_EQ(painter.texts[1].topLeft, (Vec2{25, 50}));

    // Chinese breaks between characters; colours come from the tags.
    text->alignment = TextAnchor::UpperLeft;
    r->sizeDelta = {100, 200};
    text->text = "设置<color=red>设置设</color>置";
    // These characters are 40 wide at this size, so two fit in 100 and the six make three lines.
    // The painter gets one run per colour on a line: the last line mixes red and white, giving
    // four runs for three lines, with the white one starting at x = 40.
    Draw();
    const TextLayout& l = text->Layout(painter);
    ASSERT_EQ(l.lines.size(), 3u);
    ASSERT_EQ(painter.texts.size(), 4u);
    EXPECT_EQ(painter.texts[0].text, "设置");
    EXPECT_EQ(painter.texts[1].text, "设置");
    EXPECT_EQ(painter.texts[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(painter.texts[1].topLeft, (Vec2{0, 40}));
    EXPECT_EQ(painter.texts[2].text, "设");
    EXPECT_EQ(painter.texts[3].text, "置");
    EXPECT_EQ(painter.texts[3].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(painter.texts[3].topLeft, (Vec2{40, 80}));

    // Best fit: the largest size at which it fits on one line (5.5 x size <= 150).
    text->text = "Hello world";
    text->fontSize = 60;
    text->bestFit = true;
    r->sizeDelta = {150, 40};
    Draw();
    // Size 27 needs 148.5 and fits, while 28 would need 154.
    EXPECT_FLOAT_EQ(text->AppliedFontSize(), 27);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_FLOAT_EQ(painter.texts[0].size, 27);
    // On a smaller screen the same text is drawn smaller but lays out the same.
    Canvas::SetScreenSize({960, 540});
    // The painter has to match the new screen size. AppliedFontSize stays in canvas units at 27,
    // while the painter receives the size on screen, halved to 13.5.
    painter = RecordingPainter(960, 540);
    Draw();
    EXPECT_FLOAT_EQ(text->AppliedFontSize(), 27);
    EXPECT_FLOAT_EQ(painter.texts[0].size, 13.5f);
}

TEST_F(UiWidgetsTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, "row", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* group = row->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    // Holds the subscriptions for the length of the test. Declared after log, so they are
    // destroyed before the vector their handlers write to.
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i) {
        Image* bg = MakeImage(row, "t" + std::to_string(i), {300.f + 300.f * float(i), 300}, {100, 100});
        RectTransform* mark = MakeRect(bg, "mark", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
        auto* check = mark->gameObject()->AddComponent<Image>();
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        t->SetGroup(group);
        // The index is captured by value because the handler runs after the loop variable is gone;
        // log is shared by reference so that the order across toggles is visible.
        subs.push_back(t->onValueChanged.Subscribe(
            [&log, i](const bool& on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); }));
        toggles.push_back(t);
    }
    runtime().Tick(1.0 / 60);  // the group starts: the first toggle goes on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"0 on"}));
    log.clear();

    Tap(0, S(600, 300));
    // The old toggle reports off before the new one reports on, and the list comparison makes that
    // order part of the contract.
    EXPECT_EQ(log, (std::vector<std::string>{"0 off", "1 on"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[1]->graphic->enabled());
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    log.clear();
    Tap(0, S(600, 300));
    EXPECT_TRUE(toggles[1]->IsOn()) << "the one on stays on";
    EXPECT_TRUE(log.empty());
    group->allowSwitchOff = true;
    Tap(0, S(600, 300));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"1 off"}));
    log.clear();
    // Skips the event but not the group, which must still learn which toggle is on.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_TRUE(log.empty());
}

TEST_F(UiWidgetsTest, ButtonTintFollowsHoverAndPress) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "b", {500, 500}, {200, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->highlightedColor = {0.8f, 0.8f, 0.8f, 1};
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->fadeDuration = 0.1f;
    runtime().Tick(1.0 / 60);
    EXPECT_EQ(img->tint, b->normalColor);
    Pointer(UiEvents::kMouse, S(500, 500), P::Move);
    // Half of the 0.1 s fade from 1 to 0.8 gives 0.9. Later steps of 0.2 s outlast the fade, so
    // they read the final colour.
    runtime().Tick(0.05);  // half the fade
    EXPECT_NEAR(img->tint.r, 0.9f, 1e-4f);
    runtime().Tick(0.05);
    EXPECT_NEAR(img->tint.r, 0.8f, 1e-4f);
    Pointer(UiEvents::kMouse, S(500, 500), P::Down);
    runtime().Tick(0.2);
    EXPECT_NEAR(img->tint.r, 0.5f, 1e-4f);
    EXPECT_EQ(img->color, (Color{1, 1, 1, 1})) << "the tint leaves the colour alone";
    // No Up has been sent, so the button is still held down here; the disabled colour must win
    // over the pressed one.
    b->interactable = false;
    runtime().Tick(0.2);
    EXPECT_NEAR(img->tint.r, b->disabledColor.r, 1e-4f);
    EXPECT_NEAR(img->tint.a, b->disabledColor.a, 1e-4f);
}

TEST_F(UiWidgetsTest, ScrollViewClampsSpringsBackAndCoasts) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage(canvas, "view", {960, 540}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Anchored to the top edge and 1200 high in a 400 high view, so anchoredPosition.y runs from 0
    // at the top to 800 at the bottom.
    RectTransform* content = MakeRect(view, "content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}});
    content->gameObject()->AddComponent<Image>()->color = kGreen;
    scroll->content = content;
    const float dt = 1.f / 60;
    // Moves in equal steps with a tick after each, which gives the scroll view a steady speed to
    // measure. No tick follows the Up, so the caller sees position and velocity as they are at
    // release. The y values are canvas units: a larger toY drags upwards.
    auto drag = [&](float fromY, float toY, int steps) {
        Pointer(0, S(960, fromY), P::Down);
        runtime().Tick(dt);
        for (int i = 1; i <= steps; ++i) {
            Pointer(0, S(960, fromY + (toY - fromY) * float(i) / float(steps)), P::Move);
            runtime().Tick(dt);
        }
        Pointer(0, S(960, toY), P::Up);
    };

    // Clamped: dragging down from the top goes nowhere.
    scroll->movementType = MovementType::Clamped;
    drag(540, 440, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);

    // Elastic: the content follows part of the way, then springs back.
    scroll->movementType = MovementType::Elastic;
    scroll->inertia = false;
    Pointer(0, S(960, 540), P::Down);
    Pointer(0, S(960, 440), P::Move);
    // Read without a tick, so the pointer event itself must have moved the content. The finger
    // went down 100; anything strictly between -1 and -100 counts as resisted movement.
    float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -1);
    EXPECT_GT(stretched, -100);
    Pointer(0, S(960, 440), P::Up);
    for (int i = 0; i < 120; ++i) runtime().Tick(dt);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

    // Inertia: let go mid-drag and it keeps going, slowing down, until it stops.
    scroll->inertia = true;
    // The spring may stop up to 0.5 short of zero, so the drag is measured from the actual
    // position.
    const float start = content->anchoredPosition.y;
    drag(400, 600, 10);
    float released = content->anchoredPosition.y;
    EXPECT_NEAR(released, start + 200, 1e-3f) << "the content follows the finger exactly";
    EXPECT_GT(scroll->velocity.y, 100);
    runtime().Tick(dt);
    float v1 = scroll->velocity.y;
    EXPECT_GT(content->anchoredPosition.y, released);
    for (int i = 0; i < 30; ++i) runtime().Tick(dt);
    EXPECT_LT(scroll->velocity.y, v1);
    // The cap of 600 ticks, ten seconds, turns a coast that never ends into a failed check instead
    // of a hang. The velocity has to reach exactly zero, not just become small.
    for (int i = 0; i < 600 && scroll->velocity.y != 0; ++i) runtime().Tick(dt);
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(content->anchoredPosition.y, 800 + 0.5f) << "never past the bottom for long";

    // Normalised positions, and the viewport clips the content when drawn.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
    // Halfway down, the content spans y from -60 to 1140 while the view spans 340 to 740. Both
    // probes are therefore on the content, and only the clip tells them apart.
    Draw();
    EXPECT_FALSE(painter.ColorAt(S(960, 800)).has_value()) << "content above the view is clipped";
    ExpectColor(painter.ColorAt(S(960, 700)), kGreen);
}

TEST_F(UiWidgetsTest, AGroupThatIsNotInteractableDisablesTheButtonsUnderItOnly) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "panel");
    Image* inside = MakeImage(panel, "inside", {500, 500}, {100, 100});
    Image* outside = MakeImage(canvas, "outside", {800, 500}, {100, 100});
    auto* in = inside->gameObject()->AddComponent<Button>();
    auto* out = outside->gameObject()->AddComponent<Button>();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_TRUE(in->IsInteractable());

    group->interactable = false;
    EXPECT_FALSE(in->IsInteractable());
    EXPECT_TRUE(out->IsInteractable()) << "a group beside the button does not count";
    // Two groups now sit on one object, and a single enabled group that is not interactable is
    // enough to block the button.
    auto* second = panel->gameObject()->AddComponent<CanvasGroup>();  // an interactable one changes nothing
    EXPECT_FALSE(in->IsInteractable());

    group->SetEnabled(false);
    EXPECT_TRUE(in->IsInteractable()) << "a disabled group does not count";
    second->interactable = false;
    EXPECT_FALSE(in->IsInteractable());
    // Takes the panel's groups and the button below it along, so in, group and second must not be
    // used after this. The remaining checks cover an object with no group above it, which counts
    // as interactable.
    scene().DestroyImmediate(panel->gameObject());
    EXPECT_TRUE(out->IsInteractable());
    EXPECT_TRUE(CanvasGroup::InteractableAt(outside->gameObject()));
}
