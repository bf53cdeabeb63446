#pragma once
// The player's progress and possessions, stored as one JSON string under "_data". The record
// carries four streams through which the HUD and the scene controllers hear about coins,
// refused payments and selections; the streams are not stored.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Code/Data/Item.h"
#include "engine/flow/EventStream.h"

namespace Code {

class Skins;
class SkinEntry;

// How an item was unlocked; analytics report the name as written.
enum class UnlockType { reward, coins, roulette };
const char* UnlockTypeName(UnlockType type);

// Rewarded ads watched toward a skin that needs several.
struct RewardAdImpressions {
    int32_t SkinID = 0;
    int32_t Count = 0;
    bool operator==(const RewardAdImpressions&) const = default;
};

// Effects of the record's commands outside the record: the analytics event of an unlock and the
// coin sound. The service facade and the sound player install them when they start; an unset
// one does nothing (no sound player in this scene, services not started).
struct SavingHooks {
    std::function<void(const Item& item, const std::string& type, UnlockType unlockType)> UnlockEvent;
    std::function<void()> PlayCoins;
};

class Saving {
public:
    // Stored, in this order.
    int32_t Level = 1;                    // level scene to load next, 1..120
    int32_t UserLevel = 1;                // level number the player sees; never below Level after a load
    int32_t Skulls = 0;                   // coins, never negative
    std::vector<int32_t> BoughtWepons;    // owned weapon ids in order of acquisition (stored spelling)
    std::vector<int32_t> BoughtSkins{0};  // owned skin ids; always holds 0
    std::vector<Code::RewardAdImpressions> RewardAdImpressionsBySkins;

    // Not stored.
    Engine::EventStream<int32_t> CoinsChanged;                 // the new balance after every change
    Engine::EventStream<Engine::Empty> NotEnoughCoinsSubject;  // a payment was refused
    Engine::EventStream<int32_t> SelectSkinSubject;            // id of a newly selected skin
    Engine::EventStream<int32_t> SelectWeaponSubject;          // id of a newly selected weapon (0 = none)

    static constexpr int32_t LevelCount = 120;

    Saving() = default;
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;

    static SavingHooks& Hooks();

    // Queries.
    bool NoBoughtWeapons() const { return BoughtWepons.empty(); }
    bool NoBoughtWeaponsAndSkins() const { return BoughtWepons.empty() && BoughtSkins.empty(); }
    int BoughtSkinsCount() const { return int(BoughtSkins.size()); }
    bool IsWeaponBought(int32_t id) const;
    bool IsSkinBought(int32_t id) const;
    // A legendary catalog skin not owned yet, other than skins 57, 58 and 59 (never offered).
    bool HasLegendaryToBuy(const Skins& skins) const;
    // A random one of those; nullptr when there is none.
    const SkinEntry* GetNotBoughtLegendarySkin(const Skins& skins) const;
    // A catalog skin of any other rarity not owned yet.
    bool HasOtherToBuy(const Skins& skins) const;
    const SkinEntry* GetNotBoughtOtherSkin(const Skins& skins) const;
    // The ad progress of a skin, created with Count 0 if the skin has none yet.
    Code::RewardAdImpressions& RewardAdImpressions(int32_t skinId);

    // Commands.
    void ValidateRewardAdImpressions(int32_t skinId);
    void CheckUserLevel();
    // Next level scene (120 wraps to 1) and the next level number; written at once.
    int32_t IncreaseLevel();
    // Previous level scene (not below 1); the level number follows it. Not written.
    int32_t DecreaseLevel();
    // A level scene opened directly rather than as the saved one (the command line's --scene):
    // Level becomes `scene` and UserLevel that scene's number in the player's current round of
    // 120. At or past the saved progress the record moves there and is written. Behind it (a
    // replay) the stored form keeps the furthest level reached until play passes it again, so a
    // replay never loses progress. Scenes that are not levels, and the saved one, change nothing.
    void PlaceAtScene(int32_t scene);
    // Pays coins if the balance covers them (an equal balance does); otherwise publishes
    // NotEnoughCoinsSubject. A negative price is refused.
    bool TryDebitCoins(int32_t coins);
    // Changes the balance (clamped to 0 and to the 32-bit range) and publishes it. Gains of 100
    // or more, or any change with forceSound, also play the coin sound and write the record.
    void AddCoins(int32_t coins, bool forceSound);
    void OnGetWeapon(const Item& weapon, UnlockType unlockType, bool isRestore, bool autoSelect);
    // The skin, and first its signature weapon if it has one.
    void OnGetSkin(const Item& skin, const Item* uniqueWeapon, UnlockType unlockType, bool isRestore, bool autoSelect);
    void OnGetSkin(const SkinEntry& skin, UnlockType unlockType, bool isRestore, bool autoSelect);
    // Stores the selection, then publishes it.
    void SelectSkin(int32_t id);
    // Publishes the selection, then stores it (subscribers still read the old stored value).
    void SelectWeapon(int32_t id);
    bool Save();

    // The stored form: a compact JSON object of the six stored fields in declaration order
    // (Level and UserLevel of the furthest progress while a replay is behind it).
    std::string ToJson() const;
    // Reads a stored form into the stored fields. Members present overwrite the current
    // values, missing ones keep them, unknown ones are ignored. Text that is not a JSON object,
    // or a known member of the wrong type, changes nothing and returns false with error set.
    bool FromJson(const std::string& text, std::string& error);
    // Back to the values of a new record; the streams and their subscribers stay.
    void ResetToDefaults();
    // Skin 0 always owned, Level within 1..120, no negative balance, UserLevel >= Level.
    void Repair();

private:
    // The progress held in the stored form while an earlier level is replayed (0: no replay).
    int32_t furthestLevel = 0, furthestUserLevel = 0;
};

}  // namespace Code
