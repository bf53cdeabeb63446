#pragma once
// An orthographic camera: it shows `orthographicSize` world units above and below its position
// (so the view is twice that high, and as wide as the screen's aspect makes it), turned with its
// transform's rotation. Screen points are pixels with the origin at the top-left corner and y
// down, the same as the mouse, touches and the painter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;
    Color backgroundColor{0.11f, 0.13f, 0.18f, 1};

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera of the current scene tagged "MainCamera", else the first enabled
    // camera there; null when it has none.
    static Camera* Main();

    // World <-> screen for the current Screen size.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world.XY()); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // The same mapping for a target of any size.
    Affine2 WorldToScreenMatrix(int width, int height) const;
    Affine2 WorldToScreenMatrix() const;
    float PixelsPerUnit(int height) const;
    // Half the view's width in world units on the current screen.
    float HalfWidth() const;

    uint64_t CreationIndex() const { return creationIndex_; }

private:
    void Unregister();
    uint64_t creationIndex_;
    bool registered_ = false;
};

}  // namespace Engine
