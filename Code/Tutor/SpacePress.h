#pragma once
// The "hold Space" hint: its key picture presses itself down and up every few seconds until the
// player has held Space long enough, then it goes away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

namespace Engine {
class Image;
}

namespace Code {

class SpacePress : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Color InitColor{1, 1, 1, 1};
    Engine::Color PressedColor{1, 0.82f, 0.25f, 1};

    static constexpr float kFirstPress = 2.f;    // seconds before the first press
    static constexpr float kPause = 2.f;         // held down, and up, this long
    static constexpr float kPressDepth = -10.f;  // canvas units
    static constexpr float kPressDuration = 0.2f;
    static constexpr float kReleaseDuration = 0.1f;
    static constexpr float kLearnedAfter = 3.f;  // seconds of holding Space

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    float HoldTime() const { return holdTime; }

private:
    Engine::Routine PressLoop();
    void MoveTo(float y, Engine::Color color, float duration);

    float holdTime = 0;
};

}  // namespace Code
