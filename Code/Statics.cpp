/*
 * Copies the five settings switches from the preferences into static fields, zeroes the two-player
 * score and picks a random two-player scene.
 */
#include "Code/Statics.h"

#include "Code/Prefs.h"
#include "engine/core/Random.h"

namespace Code {

void Statics::Init() {
    // Later calls leave the switches alone, so values changed since the first call are kept.
    if (isInited) return;
    isInited = true;
    IsSoundEnabled = Prefs::IsSoundEnabled();
    IsBloodEnabled = Prefs::IsBloodEnabled();
    IsShakingEnabled = Prefs::IsShakingEnabled();
    IsCrossesEnabled = Prefs::IsCrossesEnabled();
    IsDecalsEnabled = Prefs::IsDecalsEnabled();
}

void Statics::ResetMatchData() {
    ScoreP1 = 0;
    ScoreP2 = 0;
}

int Statics::RandomPvPLevel() { return Engine::Random::Range(FirstPvPScene, LastPvPScene + 1); }

void Statics::ResetForTests() {
    isInited = false;
    IsSoundEnabled = IsBloodEnabled = IsShakingEnabled = IsCrossesEnabled = IsDecalsEnabled = true;
    LevelsWithoutSkinButtonFlex = 4;
    IsWeaponShopScrolled = false;
    ResetMatchData();
}

}  // namespace Code
