#pragma once
// A glow that sweeps across a label three times in a row every few seconds (the wheel's spin
// button); the label may first pop in with an elastic scale. A sweep takes 0.02 s per character
// plus one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class Shimmer : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::RectTransform> Glow;
    bool ScaleText = false;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Seconds of one sweep across `label`: (characters + 1) × 0.02.
    static float SweepTime(const std::string& label);
    int Sweeps() const { return sweeps; }

private:
    Engine::Routine Sweep();
    float sweepTime = 0;
    int sweeps = 0;
    Engine::Tween scale, move;
};

}  // namespace Code::UI
