/*
 * Draws a rope in two phases on a line renderer. Enabling the component zeroes the clock,
 * SetTarget shows the line and picks its curve, size and direction, and Update draws waves until
 * WavesTime has passed. After that, or once FastStraight is called, the wave size shrinks each
 * frame to nothing and the line drops to two points. The start follows this object as it is
 * redrawn, while the target stays where SetTarget put it.
 */
#include "Code/Weapon/WavingRope.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Code {

void WavingRope::VisitFields(Engine::FieldVisitor& v) {
    v("Precision", Precision);
    v("WavesTime", WavesTime);
    v("WaveSize", WaveSize);
    v("StraightenSpeed", StraightenSpeed);
    v("FastStraightenSpeed", FastStraightenSpeed);
    v("ropeAnimationCurve", ropeAnimationCurve);
    v("ropeAnimationCurve2", ropeAnimationCurve2);
}

void WavingRope::Awake() {
    // DrawWaves divides by Precision - 1, so fewer than two points would break it.
    Precision = std::max(Precision, 2);
    line = GetComponent<Engine::LineRenderer>();
    if (line) {
        line->SetEnabled(false);
        line->useWorldSpace = true;
        line->SetPositionCount(Precision);
    }
    waveSize = WaveSize;
}

void WavingRope::OnEnable() {
    moveTime = 0;
    straightLine = false;
}

void WavingRope::OnDisable() {
    if (line) line->SetEnabled(false);
}

void WavingRope::SetTarget(Engine::Vec2 target) {
    targetPoint = target;
    if (!line) return;
    line->SetEnabled(true);
    line->SetPositionCount(Precision);
    waveSize = WaveSize * Engine::Random::Range(0.5f, 1.f);
    currentCurve = Engine::Random::Value() > 0.5f ? &ropeAnimationCurve : &ropeAnimationCurve2;
    straightSpeed = StraightenSpeed;
    const Engine::Vec2 along = targetPoint - Origin();
    // The unit vector at right angles to the rope: along (3, 4) gives (-0.8, 0.6).
    wavesDirection = Engine::Vec2{-along.y, along.x}.Normalized();
    for (int i = 0; i < Precision; ++i) line->SetPosition(i, Origin());
}

void WavingRope::FastStraight() {
    straightLine = true;
    straightSpeed = FastStraightenSpeed;
}

void WavingRope::Update() {
    if (!line || !line->enabled()) return;
    moveTime += Engine::Time::DeltaTime();
    if (straightLine) {
        if (waveSize <= 0) {
            DrawStraight();
            return;
        }
        // With the default sizes the wave starts between 0.15 and 0.3, so it dies in about 0.3 s
        // at most at speed 1, and 0.05 s at speed 6.
        waveSize -= Engine::Time::DeltaTime() * straightSpeed;
        DrawWaves();
        return;
    }
    if (moveTime >= WavesTime) {
        straightLine = true;
        return;
    }
    DrawWaves();
}

void WavingRope::DrawWaves() {
    // DrawStraight leaves two points, so the count is restored before waving again.
    if (line->PositionCount() != Precision) line->SetPositionCount(Precision);
    const Engine::Vec2 from = Origin();
    const float amplitude = std::max(waveSize, 0.f);
    for (int i = 0; i < Precision; ++i) {
        const float t = float(i) / float(Precision - 1);
        const float offset = currentCurve ? currentCurve->Evaluate(t) : 0.f;
        const Engine::Vec2 onLine = from + (targetPoint - from) * std::clamp(t, 0.f, 1.f);
        line->SetPosition(i, onLine + wavesDirection * (offset * amplitude));
    }
}

void WavingRope::DrawStraight() {
    line->SetPositionCount(2);
    line->SetPosition(0, targetPoint);
    line->SetPosition(1, Origin());
}

BRAWLICK_REGISTER_COMPONENT(WavingRope, "WavingRope");

}  // namespace Code
