#pragma once
// The outcome of one level, as the finish popup and analytics see it.
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

namespace Code {

// How a level ended; reported to analytics by name.
enum class FinishType { win = 0, lose = 1, restart = 2, skip = 3, game_closed = 4 };
const char* FinishTypeName(FinishType t);

struct LevelResult {
    int32_t Level = 0;  // the player-facing level number
    bool IsSuccess = false;
    int32_t Stars = -1;  // 1..3 for a win, -1 otherwise
    float HealthRatio = 0;
    int32_t Time = 0;  // whole seconds of the game clock since the fight started
    Code::FinishType FinishType = Code::FinishType::lose;
    int32_t SkinOffer = -1;  // catalog id of the offered skin, -1 for none
    bool HasSkinOffer() const { return SkinOffer >= 0; }
};

}  // namespace Code
