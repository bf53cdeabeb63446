#pragma once
// The palette of the interface and of the fighters.
#include <filesystem>
#include <optional>
#include <string>

#include "Code/Data/Rarity.h"
#include "engine/core/Math.h"

namespace Code {

class Colors {
public:
    Engine::Color White, Green, AccentGreen, Yellow, YellowBody, LightGrey, Grey, Background, Black, Red, Blue,
        Legendary, Rare;

    Engine::Color Epic() const { return Yellow; }
    Engine::Color Common() const { return White; }
    Engine::Color OfRarity(Code::Rarity rarity) const;

    // Fighter body colour of a palette index (the stored player and bot colours):
    // 0 red, 1 yellow, 2 green, 3 blue, 4 grey, 5 black; any other index the default yellow.
    Engine::Color StickmanColor(int index) const;
    // Body colour of a two-player fighter, as the match names them: player 1 blue, player 2 red.
    Engine::Color PvPColor(bool isPlayer1) const { return isPlayer1 ? Blue : Red; }
    // Camera background of a palette index: 0 white, 1 light grey, any other the background.
    Engine::Color BackgroundColor(int index) const;

    // File: an object with every colour above as "#RRGGBB" or "#RRGGBBAA". On failure returns
    // nothing and sets error to one line.
    static std::optional<Colors> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Code
