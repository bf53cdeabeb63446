/*
 * Paints groups of sprites in fixed steps of value below one base colour and switches a few
 * objects for the outline look. The two-argument Colorize stores the colour and calls the other,
 * which can also repaint alone from the stored Color.
 */
#include "Code/Skins/SkinColor.h"

#include "Code/Extensions/ColorExtensions.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code {

void SkinColor::VisitFields(Engine::FieldVisitor& v) {
    v("Color", Color);
    v("Color_Main", Color_Main);
    v("Color_2", Color_2);
    v("Color_4", Color_4);
    v("Color_6", Color_6);
    v("Color_8", Color_8);
    v("LipsAndNipples", LipsAndNipples);
    v("Eye1", Eye1);
    v("Eye2", Eye2);
    v("HealthWidgetBorder", HealthWidgetBorder);
}

void SkinColor::Colorize(Engine::Color color, bool outline) {
    Color = color;
    Colorize();
    // Eye1 and Eye2 are swapped, never shown together by this call.
    if (Eye1) Eye1->SetActive(!outline);
    if (Eye2) Eye2->SetActive(outline);
    if (HealthWidgetBorder) HealthWidgetBorder->SetActive(outline);
}

void SkinColor::Colorize() {
    auto paint = [](const std::vector<Engine::Ref<Engine::SpriteRenderer>>& list, Engine::Color c) {
        for (auto& s : list)
            if (s) s->color = c;
    };
    // Every shade starts from Color, not from the previous group, so repainting does not darken
    // the sprites further.
    paint(Color_Main, Color);
    paint(Color_2, AddV(Color, -0.02f));
    paint(Color_4, AddV(Color, -0.04f));
    paint(Color_6, AddV(Color, -0.06f));
    paint(Color_8, AddV(Color, -0.08f));
    paint(LipsAndNipples, AddV(Color, -0.2f));
}

BRAWLICK_REGISTER_COMPONENT(SkinColor, "SkinColor");

}  // namespace Code
