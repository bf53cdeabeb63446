#pragma once
// What shops, offers, analytics and the save record know about a skin or a weapon. The fighter
// and weapon components derive from it, so it stays a plain class with no engine dependency.
#include <cstdint>
#include <string>

#include "Code/Data/Rarity.h"

namespace Code {

class Item {
public:
    int32_t ID = 0;     // catalog id; 0 is the default skin; -1 for coin and spin prizes
    int32_t Price = 0;  // coins
    std::string Name;
    std::string Description;  // offer text of the finish popup
    Code::Rarity Rarity = Code::Rarity::Common;
    bool IsReward = false;    // rewarded ads can unlock it instead of coins
    int32_t RewardCount = 0;  // rewarded ads needed
    std::string Sprite;       // icon name

    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    Item(Item&&) = default;
    Item& operator=(Item&&) = default;
    virtual ~Item() = default;

    // "<ID>_<name>", the name lower-cased with spaces and dashes turned into underscores:
    // 17 "Kolobok" -> "17_kolobok". The item's name in analytics and error reports.
    std::string ID_Name() const;

    bool IsLegendary() const { return Rarity == Code::Rarity::Legendary; }
    bool IsEpic() const { return Rarity == Code::Rarity::Epic; }
    bool IsRare() const { return Rarity == Code::Rarity::Rare; }
    bool IsCommon() const { return Rarity == Code::Rarity::Common; }
};

}  // namespace Code
