#pragma once
// Asks for attention to the skins button when the skin shop has not been opened for a while:
// after every five levels played without a visit (and after the first level of a launch) the
// button jumps up, waves 15 times and settles back, its icon cycling colours, while the play
// button is drawn in reverse colours so the eye goes to the skins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

class RectJumping : public Engine::Component {
public:
    static constexpr int Waves = 15;

    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Ref<Engine::Graphic> Image;     // shown while it jumps
    Engine::Ref<Engine::Graphic> ShopIcon;  // its colour cycles through Colors
    std::vector<Engine::Color> Colors;
    Engine::Ref<Engine::Graphic> PlayButton;
    Engine::Ref<Engine::Graphic> PlayText;
    Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
    Engine::Color Green{0, 1, 0, 1};
    float TopY = 0;
    float MidY = 0;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void Finish();
    bool IsPlaying() const { return isPlaying; }

private:
    Engine::Routine Jump();
    Engine::Routine CycleColors();

    Engine::Color initColor;
    bool isPlaying = false;
    Engine::Tween sequence;
};

}  // namespace Code::UI
