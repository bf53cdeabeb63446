#pragma once
// A UI graphic that draws one of the game's flat icons (stars, crown, coin, gear, play and the
// like) from shapes, centred in its rectangle and as large as its shorter side allows. `color`
// paints the icon's body and `detailColor` its inner marks (the coin's rim, the gear's hole, the
// play mark of the ad icon, the second fighter of the two-player icon).
#include "engine/core/Fields.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/ui/Graphic.h"

namespace Code::UI {

enum class IconKind {
    Star,
    Crown,
    Coin,
    CoinStack,
    Gear,
    Pause,
    Play,
    Next,
    Restart,
    Skip,
    Lock,
    Video,
    Wheel,
    Stickman,
    TwoPlayers,
    Speaker,
    Shake,
    Cross,
    Drop,
    Splat,
    Sparkle,
    Check,
    Ring,
    Power,
};

}  // namespace Code::UI

namespace Engine {
template <>
struct EnumNames<Code::UI::IconKind> {
    static constexpr const char* names[] = {"Star",  "Crown",    "Coin",       "CoinStack", "Gear",  "Pause",
                                            "Play",  "Next",     "Restart",    "Skip",      "Lock",  "Video",
                                            "Wheel", "Stickman", "TwoPlayers", "Speaker",   "Shake", "Cross",
                                            "Drop",  "Splat",    "Sparkle",    "Check",     "Ring",  "Power"};
};
}  // namespace Engine

namespace Code::UI {

class VectorIcon : public Engine::Graphic {
public:
    IconKind kind = IconKind::Star;
    Engine::Color detailColor{0, 0, 0, 0.25f};

    void VisitFields(Engine::FieldVisitor& v) override;
    void Draw(Engine::Painter& painter, float alpha) override;

private:
    // The icon's triangles as last drawn, and what they were drawn from: an icon that neither
    // moves nor changes colour is not tessellated again.
    struct Key {
        IconKind kind;
        Engine::Affine2 toScreen;
        Engine::Color body, detail;
        bool operator==(const Key& o) const {
            return kind == o.kind && body == o.body && detail == o.detail && toScreen.a == o.toScreen.a &&
                   toScreen.b == o.toScreen.b && toScreen.c == o.toScreen.c && toScreen.d == o.toScreen.d &&
                   toScreen.tx == o.toScreen.tx && toScreen.ty == o.toScreen.ty;
        }
    };
    Engine::ShapeBuilder built_;
    Key builtFrom_{};
    bool hasBuilt_ = false;
};

}  // namespace Code::UI
