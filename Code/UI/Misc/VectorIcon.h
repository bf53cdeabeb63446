#pragma once
// A UI graphic that draws one of the game's flat icons (stars, crown, coin, gear, play and the
// like) from shapes, centred in its rectangle and as large as its shorter side allows. `color`
// paints the icon's body and `detailColor` its inner marks (the coin's rim, the gear's hole, the
// play mark of the ad icon, the second fighter of the two-player icon).
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace Code::UI {

enum class IconKind {
    Star, Crown, Coin, CoinStack, Gear, Pause, Play, Next, Restart, Skip, Lock, Video, Wheel, Stickman,
    TwoPlayers, Speaker, Shake, Cross, Drop, Splat, Sparkle, Check, Ring, Power,
};

}  // namespace Code::UI

namespace Engine {
template <> struct EnumNames<Code::UI::IconKind> {
    static constexpr const char* names[] = {"Star",   "Crown",      "Coin",    "CoinStack", "Gear",  "Pause",
                                            "Play",   "Next",       "Restart", "Skip",      "Lock",  "Video",
                                            "Wheel",  "Stickman",   "TwoPlayers", "Speaker", "Shake", "Cross",
                                            "Drop",   "Splat",      "Sparkle", "Check",     "Ring",
                                            "Power"};
};
}  // namespace Engine

namespace Code::UI {

class VectorIcon : public Engine::Graphic {
public:
    IconKind kind = IconKind::Star;
    Engine::Color detailColor{0, 0, 0, 0.25f};

    void VisitFields(Engine::FieldVisitor& v) override;
    void Draw(Engine::Painter& painter, float alpha) override;
};

}  // namespace Code::UI
