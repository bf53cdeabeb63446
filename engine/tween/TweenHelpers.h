#pragma once
// Ready-made tweens of transforms and UI elements. Each one targets what it animates (so
// Tweens::Kill(&go->transform) or Tweens::Kill(image) stops it) and is linked to its object,
// dying quietly when the object is destroyed.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class SpriteRenderer;

namespace Tweens {

// World position; z kept unless given.
Tween Move(Transform& t, Vec2 to, float duration);
Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveLocal(Transform& t, Vec3 to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);  // x and y; z kept
// Degrees, the short way round.
Tween Rotate(Transform& t, float worldDegrees, float duration);
Tween RotateLocal(Transform& t, float degrees, float duration);

Tween AnchorPos(RectTransform& r, Vec2 to, float duration);
Tween AnchorPosX(RectTransform& r, float to, float duration);
Tween AnchorPosY(RectTransform& r, float to, float duration);
Tween SizeDelta(RectTransform& r, Vec2 to, float duration);

// Images and texts.
Tween ColorTo(Graphic& g, Color to, float duration);
Tween Fade(Graphic& g, float alpha, float duration);
Tween Fade(CanvasGroup& g, float alpha, float duration);
// World sprites.
Tween ColorTo(SpriteRenderer& s, Color to, float duration);
Tween Fade(SpriteRenderer& s, float alpha, float duration);

// Punches spring back to where they started; shakes end where they started.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, float degrees, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchAnchorPos(RectTransform& r, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float degrees, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeAnchorPos(RectTransform& r, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);

}  // namespace Tweens
}  // namespace Engine
