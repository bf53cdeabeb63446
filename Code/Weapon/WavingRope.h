#pragma once
// A rope drawn as a wave that settles: shot towards a point it wriggles for a moment along a
// randomly chosen curve, then its waves shrink until it is a straight line.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/render/LineRenderer.h"

namespace Code {

class WavingRope : public Engine::Component {
public:
    int Precision = 25;  // points along the waving line
    float WavesTime = 0.3f;
    float WaveSize = 0.3f;
    float StraightenSpeed = 1;
    float FastStraightenSpeed = 6;
    Engine::Curve ropeAnimationCurve, ropeAnimationCurve2;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts a rope from here to `target` (a world point).
    void SetTarget(Engine::Vec2 target);
    void FastStraight();

    bool IsStraight() const { return straightLine; }
    float CurrentWaveSize() const { return waveSize; }
    Engine::LineRenderer* Line() const { return line.Get(); }

private:
    void DrawWaves();
    void DrawStraight();
    Engine::Vec2 Origin() const { return transform().Position(); }

    Engine::Ref<Engine::LineRenderer> line;
    const Engine::Curve* currentCurve = nullptr;
    Engine::Vec2 targetPoint{};
    Engine::Vec2 wavesDirection{};
    float moveTime = 0;
    float waveSize = 0;
    float straightSpeed = 0;
    bool straightLine = true;
};

}  // namespace Code
