#pragma once
// A coin prize of the prize wheel; the sector's Count says how many coins it pays.
#include "Code/Data/Item.h"

namespace Code {

class RouletteCoin : public Item {
public:
    RouletteCoin() { ID = -1; }
};

}  // namespace Code
