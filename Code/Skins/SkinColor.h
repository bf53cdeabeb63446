#pragma once
// Recolours a skin's sprites from one base colour, in shades darker by steps of value.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

class SkinColor : public Engine::Component {
public:
    Engine::Color Color{1, 1, 1, 1};
    std::vector<Engine::Ref<Engine::SpriteRenderer>> Color_Main, Color_2, Color_4, Color_6, Color_8, LipsAndNipples;
    Engine::Ref<Engine::GameObject> Eye1, Eye2, HealthWidgetBorder;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Colorize(Engine::Color color, bool outline);
    void Colorize();
};

}  // namespace Code
