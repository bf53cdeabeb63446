#pragma once
// The prize list of the prize wheel: one ChanceItem per sector, in sector order, and the two
// coin prizes that replace prizes the player already owns.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Code/Data/ChanceItem.h"
#include "Code/Data/RouletteCoin.h"
#include "Code/Data/RouletteSpin.h"

namespace Code {

class Saving;
class Skins;
class Weapons;

class RouletteItems {
public:
    std::vector<ChanceItem> Data;
    const RouletteCoin* Coins200 = nullptr;
    const RouletteCoin* Coins1000 = nullptr;

    RouletteItems() = default;
    RouletteItems(const RouletteItems&) = delete;
    RouletteItems& operator=(const RouletteItems&) = delete;
    RouletteItems(RouletteItems&&) = default;
    RouletteItems& operator=(RouletteItems&&) = default;

    // File: {"Coins200": {…}, "Coins1000": {…}, "Spin": {…}, "Data": [sector, …]} where the
    // three items carry optional Name, Description, Rarity, Sprite, and a sector is
    // {"Prize": "skin"|"weapon", "ID": n, "Chance": w} or {"Prize": "coins", "Item": "Coins200"|
    // "Coins1000", "Count": n, "Chance": w} or {"Prize": "spin", "Chance": w}; Count defaults to
    // 1. The skin and weapon catalogs must outlive the list (sectors point into them).
    static std::optional<RouletteItems> Load(const std::filesystem::path& file, const Skins& skins,
                                             const Weapons& weapons, std::string& error);

    // The item of a sector, or nullptr for an index outside the wheel.
    const Code::Item* operator[](size_t index) const;
    size_t Count() const { return Data.size(); }

    // Index of the winning sector for a draw uniform in [0, total chance].
    int SelectWinIndex() const;
    // The sector a given draw selects: the first with a positive chance whose running sum of
    // chances reaches the draw; 0 when none does (rounding).
    int WinIndexFor(float draw) const;
    float TotalChance() const;

    // Turns every owned skin or weapon prize into a coin prize: a legendary one into Coins1000
    // (1000 coins, weight 15), any other into Coins200 (200 coins, weight 60). Coin and spin
    // sectors stay. Run when the wheel scene opens; the change lasts for the process.
    void CheckBoughtWeaponsAndSkins(const Saving& save);

private:
    std::vector<std::unique_ptr<Code::Item>> owned_;  // the coin and spin items
};

}  // namespace Code
