/*
 * Keeps the player's progress, coins and owned items, and converts them to and from JSON. Changes
 * are made in memory and announced through subjects and hooks; only some of them save at once, so
 * callers must know which. FromJson checks types but not ranges, so Repair should follow a load.
 * While an earlier level is replayed, a second pair of numbers remembers the furthest progress,
 * and ToJson writes that pair.
 */
#include "Code/Saving.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "Code/Data/Skins.h"
#include "Code/Extensions/ArrayExtensions.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "engine/core/Log.h"

namespace Code {

using Json = nlohmann::ordered_json;

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Shared by HasLegendaryToBuy and GetNotBoughtLegendarySkin, so both leave out the same three ids
// and agree on whether a skin is left.
bool IsOfferableLegendary(const SkinEntry& s) { return s.IsLegendary() && s.ID != 57 && s.ID != 58 && s.ID != 59; }

// Picks among the entries that pass the test and are not owned. The result points into skins and
// is valid only as long as that collection; it is null when nothing is left.
template <class Pred>
const SkinEntry* RandomNotOwned(const Skins& skins, const Saving& save, Pred pred) {
    std::vector<const SkinEntry*> choice;
    for (const SkinEntry& s : skins)
        if (pred(s) && !save.IsSkinBought(s.ID)) choice.push_back(&s);
    if (choice.empty()) return nullptr;
    return Code::Random(choice);
}

bool ReadInt(const Json& value, int32_t& out) {
    if (!value.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned. Reading 18446744073709551615 as int64_t
    // would give -1 and pass the range check below, so large values are compared unsigned first.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > uint64_t(INT32_MAX)) return false;
        out = int32_t(value.get<uint64_t>());
        return true;
    }
    const int64_t v = value.get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = int32_t(v);
    return true;
}

bool ReadIntList(const Json& value, std::vector<int32_t>& out) {
    if (!value.is_array()) return false;
    // Filled separately, so one bad element leaves the caller's list untouched.
    std::vector<int32_t> list;
    for (const Json& v : value) {
        int32_t n;
        if (!ReadInt(v, n)) return false;
        list.push_back(n);
    }
    out = std::move(list);
    return true;
}

}  // namespace

const char* UnlockTypeName(UnlockType type) {
    switch (type) {
        case UnlockType::reward: return "reward";
        case UnlockType::coins: return "coins";
        case UnlockType::roulette: return "roulette";
    }
    return "reward";
}

// One set of hooks for the whole process. A hook may be empty, so test it before calling.
SavingHooks& Saving::Hooks() {
    static SavingHooks hooks;
    return hooks;
}

bool Saving::IsWeaponBought(int32_t id) const { return Contains(BoughtWepons, id); }
bool Saving::IsSkinBought(int32_t id) const { return Contains(BoughtSkins, id); }

bool Saving::HasLegendaryToBuy(const Skins& skins) const {
    for (const SkinEntry& s : skins)
        if (IsOfferableLegendary(s) && !IsSkinBought(s.ID)) return true;
    return false;
}

const SkinEntry* Saving::GetNotBoughtLegendarySkin(const Skins& skins) const {
    return RandomNotOwned(skins, *this, IsOfferableLegendary);
}

bool Saving::HasOtherToBuy(const Skins& skins) const {
    for (const SkinEntry& s : skins)
        if (!s.IsLegendary() && !IsSkinBought(s.ID)) return true;
    return false;
}

const SkinEntry* Saving::GetNotBoughtOtherSkin(const Skins& skins) const {
    return RandomNotOwned(skins, *this, [](const SkinEntry& s) { return !s.IsLegendary(); });
}

// Creates a zero count for a new skin. The reference points into a vector, so do not keep it
// across a call that may add another skin.
Code::RewardAdImpressions& Saving::RewardAdImpressions(int32_t skinId) {
    ValidateRewardAdImpressions(skinId);
    for (auto& r : RewardAdImpressionsBySkins)
        if (r.SkinID == skinId) return r;
    return RewardAdImpressionsBySkins.back();  // not reached: Validate added it
}

void Saving::ValidateRewardAdImpressions(int32_t skinId) {
    for (auto& r : RewardAdImpressionsBySkins)
        if (r.SkinID == skinId) return;
    RewardAdImpressionsBySkins.push_back({skinId, 0});
}

void Saving::CheckUserLevel() {
    if (UserLevel < Level) UserLevel = Level;
}

int32_t Saving::IncreaseLevel() {
    // Wraps after the last scene: 119 goes to 120, and 120 goes to 1. UserLevel keeps counting, so
    // the second round starts at 121.
    Level = Level % LevelCount + 1;
    if (UserLevel < INT32_MAX) ++UserLevel;
    Save();
    return Level;
}

int32_t Saving::DecreaseLevel() {
    // Stops at 1. Both numbers take this value, and nothing is saved here.
    const int32_t n = std::max(Level - 1, 1);
    Level = n;
    UserLevel = n;
    return Level;
}

void Saving::PlaceAtScene(int32_t scene) {
    if (scene < 1 || scene > LevelCount || scene == Level) return;
    // Finds the user level at which the current round of 120 began: 125 gives 125 - 124 % 120 =
    // 121. Scene 3 then becomes user level 123, and scene 8 becomes 128.
    const int32_t roundStart = UserLevel - (std::max(UserLevel, 1) - 1) % LevelCount;
    const int32_t number = roundStart + scene - 1;
    // Remembers the position before going back, but only if it is a new maximum: after 125, a move
    // from 123 to 122 keeps 125.
    if (number < UserLevel && UserLevel > furthestUserLevel) {
        furthestLevel = Level;
        furthestUserLevel = UserLevel;
    }
    const bool ahead = number >= UserLevel;
    Level = scene;
    UserLevel = number;
    // A move backwards is not saved here.
    if (ahead) Save();
}

bool Saving::TryDebitCoins(int32_t coins) {
    // A negative price would turn into a credit when AddCoins receives -coins.
    if (coins < 0) {
        Engine::Log::Error("Saving: refused a payment of " + std::to_string(coins) + " coins");
        return false;
    }
    if (Skulls < coins) {
        NotEnoughCoinsSubject.Publish();
        return false;
    }
    // The amount is zero or negative here, so AddCoins neither plays the sound nor saves; the
    // caller has to save the purchase.
    AddCoins(-coins, false);
    return true;
}

void Saving::AddCoins(int32_t coins, bool forceSound) {
    // Added in 64 bits and then clamped: 2147483600 + 100 stops at 2147483647 instead of
    // overflowing, and a large debit stops at 0.
    const int64_t balance = std::clamp<int64_t>(int64_t(Skulls) + coins, 0, INT32_MAX);
    Skulls = int32_t(balance);
    CoinsChanged.Publish(Skulls);
    // Smaller amounts change the balance in memory only and reach storage with a later save.
    if (coins >= 100 || forceSound) {
        if (Hooks().PlayCoins) Hooks().PlayCoins();
        Save();
    }
}

void Saving::OnGetWeapon(const Item& weapon, UnlockType unlockType, bool isRestore, bool autoSelect) {
    // An item already owned is not reported, selected or saved again.
    if (IsWeaponBought(weapon.ID)) return;
    BoughtWepons.push_back(weapon.ID);
    if (!isRestore && Hooks().UnlockEvent) Hooks().UnlockEvent(weapon, "weapon", unlockType);
    if (autoSelect) {
        SelectWeapon(weapon.ID);
        Save();
    }
}

void Saving::OnGetSkin(const Item& skin, const Item* uniqueWeapon, UnlockType unlockType, bool isRestore,
                       bool autoSelect) {
    // Handled before the ownership check, so a skin already owned can still supply its missing
    // weapon.
    if (uniqueWeapon) OnGetWeapon(*uniqueWeapon, unlockType, isRestore, autoSelect);
    if (IsSkinBought(skin.ID)) return;
    BoughtSkins.push_back(skin.ID);
    if (!isRestore && Hooks().UnlockEvent) Hooks().UnlockEvent(skin, "hero", unlockType);
    if (autoSelect) {
        SelectSkin(skin.ID);
        Save();
    }
}

void Saving::OnGetSkin(const SkinEntry& skin, UnlockType unlockType, bool isRestore, bool autoSelect) {
    OnGetSkin(skin, skin.UniqueWeapon, unlockType, isRestore, autoSelect);
}

void Saving::SelectSkin(int32_t id) {
    Prefs::SetSelectedSkin(id);
    SelectSkinSubject.Publish(id);
}

void Saving::SelectWeapon(int32_t id) {
    // The signal goes out before the preference is written, the reverse of SelectSkin, so a
    // handler should use the id it receives.
    SelectWeaponSubject.Publish(id);
    Prefs::SetSelectedWeapon(id);
}

bool Saving::Save() { return LocalStorage::Save(); }

std::string Saving::ToJson() const {
    Json doc = Json::object();
    // With furthest progress 125 and a replay at 123, the stored level and user level are those of
    // 125. Once UserLevel reaches 125 again, the current pair is written.
    const bool replaying = UserLevel < furthestUserLevel;
    doc["Level"] = replaying ? furthestLevel : Level;
    doc["UserLevel"] = replaying ? furthestUserLevel : UserLevel;
    doc["Skulls"] = Skulls;
    doc["BoughtWepons"] = BoughtWepons;
    doc["BoughtSkins"] = BoughtSkins;
    Json impressions = Json::array();
    for (const auto& r : RewardAdImpressionsBySkins) {
        Json entry = Json::object();
        entry["SkinID"] = r.SkinID;
        entry["Count"] = r.Count;
        impressions.push_back(std::move(entry));
    }
    doc["RewardAdImpressionsBySkins"] = std::move(impressions);
    return doc.dump();
}

// Members absent from the text keep their present values, so call ResetToDefaults first if they
// should start fresh. On failure, error names the reason.
bool Saving::FromJson(const std::string& text, std::string& error) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    if (!doc.is_object()) {
        error = std::string("expected a JSON object, got ") + doc.type_name();
        return false;
    }
    // Read into copies first so a bad member leaves the record as it was.
    int32_t level = Level, userLevel = UserLevel, skulls = Skulls;
    std::vector<int32_t> weapons = BoughtWepons, skins = BoughtSkins;
    std::vector<Code::RewardAdImpressions> impressions = RewardAdImpressionsBySkins;

    auto bad = [&](const char* member, const char* expected) {
        error = std::string("member '") + member + "' is not " + expected;
        return false;
    };
    if (auto it = doc.find("Level"); it != doc.end() && !ReadInt(*it, level)) return bad("Level", "a 32-bit integer");
    if (auto it = doc.find("UserLevel"); it != doc.end() && !ReadInt(*it, userLevel))
        return bad("UserLevel", "a 32-bit integer");
    if (auto it = doc.find("Skulls"); it != doc.end() && !ReadInt(*it, skulls))
        return bad("Skulls", "a 32-bit integer");
    if (auto it = doc.find("BoughtWepons"); it != doc.end() && !ReadIntList(*it, weapons))
        return bad("BoughtWepons", "an array of integers");
    if (auto it = doc.find("BoughtSkins"); it != doc.end() && !ReadIntList(*it, skins))
        return bad("BoughtSkins", "an array of integers");
    if (auto it = doc.find("RewardAdImpressionsBySkins"); it != doc.end()) {
        if (!it->is_array()) return bad("RewardAdImpressionsBySkins", "an array");
        // A list that is present replaces the old one as a whole instead of being merged with it.
        impressions.clear();
        for (const Json& e : *it) {
            Code::RewardAdImpressions r;
            if (!e.is_object()) return bad("RewardAdImpressionsBySkins", "an array of objects");
            if (auto f = e.find("SkinID"); f != e.end() && !ReadInt(*f, r.SkinID))
                return bad("RewardAdImpressionsBySkins.SkinID", "a 32-bit integer");
            if (auto f = e.find("Count"); f != e.end() && !ReadInt(*f, r.Count))
                return bad("RewardAdImpressionsBySkins.Count", "a 32-bit integer");
            impressions.push_back(r);
        }
    }
    Level = level;
    UserLevel = userLevel;
    // The loaded numbers become the new reference, so a replay from before the load must not
    // override them in ToJson.
    furthestLevel = furthestUserLevel = 0;
    Skulls = skulls;
    BoughtWepons = std::move(weapons);
    BoughtSkins = std::move(skins);
    RewardAdImpressionsBySkins = std::move(impressions);
    return true;
}

void Saving::ResetToDefaults() {
    Level = 1;
    UserLevel = 1;
    furthestLevel = furthestUserLevel = 0;
    Skulls = 0;
    BoughtWepons.clear();
    // Skin 0 is owned from the start, and Repair adds it back if a loaded record lacks it.
    BoughtSkins = {0};
    RewardAdImpressionsBySkins.clear();
}

void Saving::Repair() {
    if (!IsSkinBought(0)) BoughtSkins.push_back(0);
    if (Level < 1 || Level > LevelCount) {
        // Scene indices outside 1..120 are not levels; resume where the level number points.
        const int32_t from = Level;
        // User level 125 resumes at 124 % 120 + 1 = 5.
        Level = UserLevel >= 1 ? (UserLevel - 1) % LevelCount + 1 : 1;
        Engine::Log::Warning("Saving: stored level " + std::to_string(from) + " is not a level scene; resuming at " +
                             std::to_string(Level));
    }
    if (Skulls < 0) Skulls = 0;
    // Runs after Level is corrected; earlier, a stored level of 130 would have raised UserLevel to
    // 130.
    CheckUserLevel();
}

}  // namespace Code
