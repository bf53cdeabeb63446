#pragma once
// The developers' gallery: one scene, built in code, that shows every kind of world renderer
// (shapes in sorting order, a rotated and a mirrored sprite, particles, a line, world text) and
// the UI widgets, for eyes and for the render tests. `brawlick --scene gallery` opens it.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine::Showcase {

// Build index the gallery answers to (outside the game's 0..130).
constexpr int kGallerySceneIndex = 900;

// World coordinates of the gallery's features, shared with the tests that look at them.
namespace GalleryLayout {
constexpr float kCameraSize = 5;
// Red box (order 5, made first), green circle (order 2) and blue capsule (order 5, made later).
constexpr float kRedX = -5.0f, kRedY = 1.5f, kRedSize = 2.0f;
constexpr float kGreenX = -4.2f, kGreenY = 1.0f, kGreenRadius = 1.0f;
constexpr float kBlueX = -4.0f, kBlueY = 0.4f, kBlueLength = 2.4f, kBlueThickness = 0.6f;
// Yellow bar turned 30 degrees.
constexpr float kBarX = -1.5f, kBarY = 2.5f, kBarLength = 1.6f, kBarThickness = 0.5f, kBarDegrees = 30;
// Arrows of local length 1.5 pointing along local +x from their origins: one plain, one under
// a parent with x scale -1 (so it points left).
constexpr float kArrowY = 2.5f, kPlainArrowX = 3.4f, kMirroredArrowX = 2.8f;
// Particle burst, line, world text.
constexpr float kSparksX = 4.5f, kSparksY = -2.0f;
constexpr int kSparksBurst = 60;
constexpr float kTitleX = 0, kTitleY = 4.1f, kTitleSize = 0.6f;
}  // namespace GalleryLayout

// Camera and world content.
void AddGalleryWorld(Engine::Scene& scene);
// The UI widgets of the gallery (texts "设置" and "Hello", an image at half fill, a button, a
// toggle, a scroll view with a grid, a joystick), drawn over the world.
void AddGalleryUi(Engine::Scene& scene);
// Both.
void BuildGallery(Engine::Scene& scene);

// A scene loader that builds the gallery for kGallerySceneIndex and hands every other index to
// `next` (or fails when there is none).
Engine::Runtime::SceneLoader WithGallery(Engine::Runtime::SceneLoader next);

}  // namespace Engine::Showcase
