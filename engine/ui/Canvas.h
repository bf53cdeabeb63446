#pragma once
// The root of a UI tree drawn over the game (a screen-space overlay). Its tree is laid out in
// canvas units scaled from a reference resolution: the scale factor blends the width ratio and
// the height ratio in log space by matchWidthOrHeight (0 = follow the width, 1 = the height),
// so a 0.5 canvas grows by the geometric mean of the two. Canvases draw in ascending
// sortingOrder (then in creation order); the highest one also gets pointer events first. A
// canvas placed inside another's tree is a root of its own: the whole screen, its own order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Painter;
class GameObject;
class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    ~Canvas() override;
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle in canvas units (the screen divided by the scale factor).
    Vec2 Size() const;
    // Canvas units (origin lower-left, y up) to screen pixels (origin top-left, y down).
    Affine2 CanvasToScreen() const;

    // Lays out the grids of this tree, then draws it.
    void Draw(Painter& painter);
    // Lays out the grids of this tree (drawing and event routing do it first themselves).
    void UpdateLayout();

    // The size every canvas scales to: the Screen's (SetScreenSize sets the Screen), or while
    // DrawAll runs, its painter's.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();
    // Every enabled canvas, lowest sortingOrder first.
    static const std::vector<Canvas*>& Sorted();
    // Draws every enabled canvas in order (the render system's UI overlay).
    static void DrawAll(Painter& painter);
    static void UpdateAllLayouts();

    // The graphic of this tree under a screen point that is topmost (drawn last), or null.
    // Inactive objects, disabled graphics, raycastTarget = false, groups that do not block
    // raycasts and points outside a scroll view's viewport are skipped.
    Graphic* Raycast(Vec2 screen) const;

private:
    long serial_ = 0;  // creation order, for canvases of equal sortingOrder
};

}  // namespace Engine
