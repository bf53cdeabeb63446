#pragma once
// One sector of the prize wheel: the item won, how many, and its relative weight.
#include <cstdint>

#include "Code/Data/Item.h"

namespace Code {

class ChanceItem {
public:
    const Code::Item* Item = nullptr;  // a skin, a weapon, a RouletteCoin or a RouletteSpin
    int32_t Count = 1;                 // coins per win for coin prizes
    float Chance = 0.f;                // relative weight

    ChanceItem() = default;
    ChanceItem(const Code::Item* item, int32_t count, float chance) : Item(item), Count(count), Chance(chance) {}
};

}  // namespace Code
