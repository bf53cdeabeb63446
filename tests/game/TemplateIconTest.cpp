// Pictures drawn from a template's own shapes: fitted inside the graphic's rectangle, tinted and
// faded with it, with named parts left out, and nothing for a name that has no template.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Code/UI/Misc/TemplateIcon.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/UiBuilders.h"

namespace {

using Code::UI::TemplateIcon;

// Draws template pictures into a painter that records triangles, and judges each picture by those
// triangles alone. Icon builds a graphic of a given template and size, and Bounds reduces a
// recording to its outer box. The tests then hold one drawing against the icon's screen rectangle,
// or two drawings against each other by colour or triangle count.
class TemplateIconTest : public TestSupport::UiFixture {
protected:
    TemplateIcon* Icon(const std::string& name, Engine::Vec2 centre, Engine::Vec2 size) {
        Engine::Canvas* canvas = MakeCanvas();
        Engine::RectTransform* r = MakeRect(canvas, "Picture", {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size});
        auto* icon = r->gameObject()->AddComponent<TemplateIcon>();
        icon->Template = name;
        return icon;
    }
    struct Box {
        float x0, y0, x1, y1;
    };
    // Both ends start beyond any expected coordinate, so the first vertex replaces them. With no
    // triangles the box stays inside out (x0 greater than x1), so a caller should first check that
    // something was drawn.
    static Box Bounds(const TestSupport::RecordingPainter& p) {
        Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -1e9f, -1e9f};
        for (const auto& t : p.triangles)
            for (Engine::Vec2 v : {t.a, t.b, t.c}) {
                b.x0 = std::min(b.x0, v.x);
                b.y0 = std::min(b.y0, v.y);
                b.x1 = std::max(b.x1, v.x);
                b.y1 = std::max(b.y1, v.y);
            }
        return b;
    }
};

TEST_F(TemplateIconTest, AWeaponIsDrawnFittedInsideItsRectangle) {
    TemplateIcon* icon = Icon("weapons/axe", {400, 300}, {200, 100});
    TestSupport::RecordingPainter painter;
    icon->Draw(painter, 1);
    ASSERT_FALSE(painter.triangles.empty());
    const Engine::RectPx rect = icon->Rect()->ScreenRect();
    const Box b = Bounds(painter);
    // Half a unit of slack on each side absorbs rounding in the fit.
    EXPECT_GE(b.x0, rect.x - 0.5f);
    EXPECT_GE(b.y0, rect.y - 0.5f);
    EXPECT_LE(b.x1, rect.x + rect.w + 0.5f);
    EXPECT_LE(b.y1, rect.y + rect.h + 0.5f);
    // Fitted: the long weapon fills most of the rectangle's width, and is centred.
    EXPECT_GT(b.x1 - b.x0, rect.w * 0.8f);
    EXPECT_NEAR((b.x0 + b.x1) / 2, rect.x + rect.w / 2, 1.0f);
}

// The two alphas multiply: 0.5 from the graphic's colour times 0.5 passed to Draw leaves 0.25 of
// the plain picture's alpha.
TEST_F(TemplateIconTest, TheGraphicsColourAndAlphaTintThePicture) {
    TemplateIcon* icon = Icon("weapons/axe", {400, 300}, {200, 100});
    TestSupport::RecordingPainter plain, faded;
    icon->Draw(plain, 1);
    icon->color = {1, 1, 1, 0.5f};
    icon->Draw(faded, 0.5f);
    // The loop pairs triangles by index, so both recordings must have the same length before it
    // runs.
    ASSERT_EQ(plain.triangles.size(), faded.triangles.size());
    for (size_t i = 0; i < plain.triangles.size(); ++i)
        EXPECT_NEAR(faded.triangles[i].color.a, plain.triangles[i].color.a * 0.25f, 1e-4f);
}

TEST_F(TemplateIconTest, PartsNamedToLeaveOutAreNotDrawn) {
    TemplateIcon* whole = Icon("fighters/player", {400, 300}, {150, 150});
    TemplateIcon* bare = Icon("fighters/player", {400, 300}, {150, 150});
    bare->Leave = {"HealthBar"};
    TestSupport::RecordingPainter a, b;
    whole->Draw(a, 1);
    bare->Draw(b, 1);
    // Leaving out one part must not blank the whole picture; an empty recording would also satisfy
    // the comparison below.
    ASSERT_FALSE(b.triangles.empty());
    EXPECT_LT(b.triangles.size(), a.triangles.size());
}

// An unknown name and an empty one must both end in no triangles. No Fallback is set here, as that
// would draw something.
TEST_F(TemplateIconTest, ANameWithoutATemplateDrawsNothing) {
    for (const char* name : {"icons/no_such_picture", ""}) {
        TemplateIcon* icon = Icon(name, {400, 300}, {100, 100});
        TestSupport::RecordingPainter painter;
        icon->Draw(painter, 1);
        EXPECT_TRUE(painter.triangles.empty()) << name;
    }
}

// Triangle counts serve as the fingerprint of a template. The missing name must give the axe's
// count, and the player must not, so the two templates need different counts for the last check to
// mean anything.
TEST_F(TemplateIconTest, TheFallbackIsDrawnOnlyWhenTheTemplatePicturesNothing) {
    TestSupport::RecordingPainter axe, fallback, own;
    Icon("weapons/axe", {400, 300}, {200, 100})->Draw(axe, 1);
    TemplateIcon* missing = Icon("icons/no_such_picture", {400, 300}, {200, 100});
    missing->Fallback = "weapons/axe";
    missing->Draw(fallback, 1);
    EXPECT_EQ(fallback.triangles.size(), axe.triangles.size());
    TemplateIcon* present = Icon("fighters/player", {400, 300}, {200, 100});
    present->Fallback = "weapons/axe";
    present->Draw(own, 1);
    EXPECT_NE(own.triangles.size(), axe.triangles.size()) << "a template with shapes is drawn itself";
}

}  // namespace
