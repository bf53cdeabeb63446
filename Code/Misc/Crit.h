#pragma once
// The floating label that marks a critical hit. Play(i) shows it with the running count i of
// labels shown in the scene: red on even counts, orange on odd ones, each later label drawn
// above the earlier ones. It tilts a little, swells and shrinks to about half its size over
// 0.3 s and fades out over 1.2 s, then hides itself; while shown it rises 0.02 and turns a
// little every physics step.
//
// `Sprite` is the coloured badge; `Label` (optional) is the word drawn on it, which keeps its
// own colour and fades with the badge.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace Code {

class Crit : public Engine::Component {
public:
    static constexpr int kSortingBase = 30;
    static constexpr float kFadeTime = 1.2f;
    static constexpr float kScaleTime = 0.3f;

    Engine::Ref<Engine::SpriteRenderer> Sprite;
    Engine::Ref<Engine::TextMesh> Label;

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;

    void Play(int i);

    // Rise per physics step.
    Engine::Vec3 Move() const { return move; }
    // Turn per physics step, degrees.
    float Spin() const { return rotation; }
    // The scale the label shrinks to in this showing.
    float TargetScale() const { return targetScale; }

private:
    float Alpha() const;
    void SetAlpha(float a);

    const Engine::Vec3 move{0, 0.02f, 0};
    float rotation = 0;
    float targetScale = 1;
};

}  // namespace Code
