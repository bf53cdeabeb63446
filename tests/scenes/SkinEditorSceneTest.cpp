// The developers' drawing scenes run headless: each brush's canvas covers the screen, is the
// texture its raw image shows, and a scripted drag paints it in the brush's colour.
#include <gtest/gtest.h>

#include <string>

#include "Code/SkinEditor/Brush.h"
#include "Code/SkinEditor/BrushSmooth.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "tests/support/LevelScene.h"
#include "tests/support/RecordingPainter.h"

using namespace Engine;

namespace {

class SkinEditorScene : public TestSupport::LevelScene {
protected:
    // Drags from (200, 300) to (900, 420) over half a second, then lets go.
    void Drag() {
        PlayScript(
            "0 move Mouse 200 300\n0.1 down Mouse 200 300\n0.3 move Mouse 550 360\n0.5 move Mouse 900 420\n"
            "0.8 up Mouse 900 420\n",
            1.0);
    }
    // `reachesTheEnd`: whether the last point is painted while the pointer rests on it (the
    // rounding brush samples each piece short of its end, t < 1, until the stroke moves on).
    template <class BrushType>
    void ExpectPaintedAndShown(const char* sceneName, bool reachesTheEnd) {
        Load(sceneName);
        Frame();
        auto* brush = scene().Find<BrushType>();
        ASSERT_TRUE(brush) << sceneName;
        ASSERT_TRUE(brush->Canvas() && brush->RawImage) << sceneName;
        EXPECT_EQ(brush->RawImage->texture.get(), brush->Canvas()) << "the raw image shows the brush's canvas";
        EXPECT_EQ(brush->Canvas()->Width(), Screen::Width());
        EXPECT_EQ(brush->Canvas()->Height(), Screen::Height());
        Drag();
        const PixelTexture& canvas = *brush->Canvas();
        auto shown = [&](int x, int y) { return canvas.Shown()[size_t(y) * size_t(canvas.Width()) + size_t(x)]; };
        const Rgba8 start = shown(200, 300), end = shown(900, 420), middle = shown(550, 360);
        EXPECT_GT(start.a, 200) << sceneName;
        if (reachesTheEnd) {
            EXPECT_GT(end.a, 200) << sceneName;
        }
        EXPECT_GT(middle.a, 200) << sceneName;
        EXPECT_EQ(shown(550, 600).a, 0) << sceneName << ": away from the stroke";
        EXPECT_NEAR(middle.r, brush->BrushColor.r * 255, 2) << sceneName;
        EXPECT_NEAR(middle.b, brush->BrushColor.b * 255, 2) << sceneName;
        // The canvas on screen: drawn over the whole screen, the stroke where it was painted.
        Canvas::SetScreenSize({float(Screen::Width()), float(Screen::Height())});
        TestSupport::RecordingPainter painter(Screen::Width(), Screen::Height());
        Canvas::DrawAll(painter);
        const auto drawn = painter.ColorAt({550.5f, 360.5f});
        ASSERT_TRUE(drawn) << sceneName;
        EXPECT_NEAR(drawn->r, brush->BrushColor.r, 0.02f) << sceneName;
    }
};

}  // namespace

TEST_F(SkinEditorScene, TheSoftBrushPaintsTheDrag) {
    ExpectPaintedAndShown<Code::SkinEditor::Brush>("skin_editor", true);
}

TEST_F(SkinEditorScene, TheRoundingBrushPaintsTheDrag) {
    ExpectPaintedAndShown<Code::SkinEditor::BrushSmooth>("skin_editor_smooth", false);
}
