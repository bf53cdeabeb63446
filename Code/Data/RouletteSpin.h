#pragma once
// An extra-spin prize of the prize wheel.
#include "Code/Data/Item.h"

namespace Code {

class RouletteSpin : public Item {
public:
    RouletteSpin() { ID = -1; }
};

}  // namespace Code
