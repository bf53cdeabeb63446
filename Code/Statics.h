#pragma once
// Process-wide values that outlive every scene: the settings switches read by effects and
// sound, the two-player match score and a few per-process flags.
namespace Code {

class Statics {
public:
    static inline bool IsSoundEnabled = true;
    static inline bool IsBloodEnabled = true;
    static inline bool IsShakingEnabled = true;
    static inline bool IsCrossesEnabled = true;
    static inline bool IsDecalsEnabled = true;
    static inline int LevelsWithoutSkinButtonFlex = 4;
    static inline bool IsWeaponShopScrolled = false;
    static inline int ScoreP1 = 0;
    static inline int ScoreP2 = 0;

    static constexpr int _120 = 120;
    static constexpr int RouletteScene = 130;
    static constexpr int FirstPvPScene = 121;
    static constexpr int LastPvPScene = 129;

    // Copies the settings from the preference keys, once per process.
    static void Init();
    static void ResetMatchData();
    // A random two-player arena index.
    static int RandomPvPLevel();
    // Forgets that Init ran (tests).
    static void ResetForTests();

private:
    static inline bool isInited = false;
};

}  // namespace Code
