#pragma once
// A UI picture of a fighter drawn from its own template: every sprite of the template, in its
// sorting order, fitted into the rectangle. The template is loaded once into a private scene that
// never wakes (no physics, no behaviour), so the icon is the skin itself at rest.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Scene;
class SpriteRenderer;
}  // namespace Engine

namespace Code::UI {

class SkinIcon : public Engine::Graphic {
public:
    std::string Template;  // fighter template name, e.g. "fighters/skins/ninja"

    SkinIcon();
    ~SkinIcon() override;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Draw(Engine::Painter& painter, float alpha) override;

    // Shows another template; false (logged) when it cannot be loaded or draws nothing.
    bool SetTemplate(const std::string& name);
    int SpriteCount() const { return int(sprites.size()); }

    // Whether a template loads and has something to draw: the icon check of the catalog.
    static bool CanDraw(const std::string& name, std::string& error);

private:
    bool Load();

    std::string loaded;
    std::unique_ptr<Engine::Scene> picture;
    std::vector<Engine::SpriteRenderer*> sprites;  // in drawing order
    Engine::Vec2 boundsMin{}, boundsMax{};
};

}  // namespace Code::UI
