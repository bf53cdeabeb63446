/*
 * Keeps a list of the enabled cameras, picks the main one from it, and maps between world units
 * and screen pixels. The point conversions go through one matrix, so both directions agree. The
 * list holds plain pointers, which is why a camera leaves it on disable and again, at the latest,
 * in its destructor.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace Engine {

BRAWLICK_REGISTER_COMPONENT(Engine::Camera, "Camera");

namespace {
// Never destroyed: scenes still tear down while static objects are being destroyed at exit.
std::vector<Camera*>& Enabled() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}
uint64_t g_nextCamera = 0;
}  // namespace

Camera::Camera() : creationIndex_(g_nextCamera++) {}
Camera::~Camera() { Unregister(); }

void Camera::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Enabled().push_back(this);
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    if (!registered_) return;
    registered_ = false;
    // Must run before the camera's memory goes, or Main would read a dangling pointer.
    std::erase(Enabled(), this);
}

Camera* Camera::Main() {
    Scene* current = &Runtime::Instance().CurrentScene();
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (c->GetScene() != current || c->IsPendingDestroy()) continue;
        // The lowest creation index wins, not the list position: disabling and enabling a camera
        // moves it to the end of the list but must not change which one is main.
        if (!first || c->creationIndex_ < first->creationIndex_) first = c;
        if (c->gameObject()->CompareTag("MainCamera") && (!tagged || c->creationIndex_ < tagged->creationIndex_))
            tagged = c;
    }
    return tagged ? tagged : first;
}

float Camera::PixelsPerUnit(int height) const {
    // The floor keeps a zero or negative size from dividing by zero or mirroring the picture.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return static_cast<float>(height) / (2.f * size);
}

float Camera::HalfWidth() const { return orthographicSize * Screen::Aspect(); }

Affine2 Camera::WorldToScreenMatrix(int width, int height) const {
    const float ppu = PixelsPerUnit(height);
    const Vec2 pos = transform().Position();
    const float r = -transform().Rotation() * Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Rotate the world about the camera by minus its turn, scale to pixels and flip y.
    const Affine2 view{cs, sn, -sn, cs, -(cs * pos.x - sn * pos.y), -(sn * pos.x + cs * pos.y)};
    const Affine2 toPixels{ppu, 0, 0, -ppu, width * 0.5f, height * 0.5f};
    // The view applies first, then the pixel scale. With size 5, a target 1000 high and an
    // unturned camera at (2, 0), the scale is 100, so world (3, 1) becomes (1, 1) in the view and
    // lands 100 px right of the centre at y = 500 - 100 = 400.
    return toPixels * view;
}

Affine2 Camera::WorldToScreenMatrix() const { return WorldToScreenMatrix(Screen::Width(), Screen::Height()); }

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

}  // namespace Engine
