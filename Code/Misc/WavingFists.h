#pragma once
#include "Code/Misc/FighterAddOns.h"
