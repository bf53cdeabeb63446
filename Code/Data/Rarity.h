#pragma once
// Rarity class of a skin or weapon. Analytics report it by its lower-case name.
#include <cstdint>
#include <string_view>

namespace Code {

enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// "common", "rare", "epic", "legendary".
const char* RarityName(Rarity rarity);
// Reads the authored spelling "Common", "Rare", "Epic" or "Legendary".
bool ParseRarity(std::string_view text, Rarity& out);

}  // namespace Code
