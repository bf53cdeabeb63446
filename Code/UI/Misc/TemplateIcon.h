#pragma once
// A UI graphic that draws the shapes of an object template (a weapon, a fighter) as a small
// picture, centred in its rectangle and as large as it fits. The shop buttons use it, so any
// catalog entry shows its own looks without a drawn icon of its own. Each template is built
// once into a scene that never wakes (no physics, no behaviour) and kept for later pictures.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace Code::UI {

class TemplateIcon : public Engine::Graphic {
public:
    // The template whose shapes are drawn; empty draws nothing.
    std::string Template;
    // Drawn instead when Template pictures nothing (no such template, or no shapes). Both are
    // built when first drawn, so a screen that is never drawn builds none.
    std::string Fallback;
    // Turns the picture (degrees, counter-clockwise) before fitting it; weapons lie along x.
    float Rotation = 0;
    // Fraction of the rectangle the picture may fill.
    float Fill = 0.9f;
    // Objects of the template (by name, with everything under them) left out of the picture,
    // such as a fighter's health bar.
    std::vector<std::string> Leave;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Draw(Engine::Painter& painter, float alpha) override;

    void SetTemplate(const std::string& name, const std::string& fallback = {}) {
        Template = name;
        Fallback = fallback;
    }
};

}  // namespace Code::UI
