#pragma once
// A bar with an optional number label: fighters' health bars and the boss bar. The fill is a UI
// image's fill amount or, for bars that float above fighters in the world, a sprite scaled from
// its left edge. A fill image under a mirrored parent is turned back when the bar is created.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Code {

class StatWidget : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::SpriteRenderer> WorldFill;

    StatWidget();
    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Set(float ratio);
    void Set(float value, float ratio);
    float Fill() const { return fill; }
    const std::string& Label() const { return label; }

private:
    static const std::array<std::string, 301>& StringsFrom00To300();
    bool hasText = false;
    float fill = 1;
    float worldFullWidth = 0;
    float worldLeft = 0;
    std::string label;
};

}  // namespace Code
