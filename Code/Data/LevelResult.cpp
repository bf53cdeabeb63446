/*
 * Maps each ending to a fixed string; a value outside the enum reads as "lose" instead of
 * returning null.
 */
#include "Code/Data/LevelResult.h"

namespace Code {

const char* FinishTypeName(FinishType t) {
    switch (t) {
        case FinishType::win: return "win";
        case FinishType::lose: return "lose";
        case FinishType::restart: return "restart";
        case FinishType::skip: return "skip";
        case FinishType::game_closed: return "game_closed";
    }
    return "lose";
}

}  // namespace Code
