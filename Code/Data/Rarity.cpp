/*
 * Converts rarities to and from text; the two directions spell differently, so RarityName's "rare"
 * is not accepted by ParseRarity.
 */
#include "Code/Data/Rarity.h"

namespace Code {

const char* RarityName(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "common";
        case Rarity::Rare: return "rare";
        case Rarity::Epic: return "epic";
        case Rarity::Legendary: return "legendary";
    }
    return "common";
}

// The match is case-sensitive, and on failure out keeps its earlier value.
bool ParseRarity(std::string_view text, Rarity& out) {
    if (text == "Common") out = Rarity::Common;
    else if (text == "Rare") out = Rarity::Rare;
    else if (text == "Epic") out = Rarity::Epic;
    else if (text == "Legendary") out = Rarity::Legendary;
    else return false;
    return true;
}

}  // namespace Code
