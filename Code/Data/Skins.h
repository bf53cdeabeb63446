#pragma once
// The skin catalog: every fighter the player can own, by id. Ids run from 0 (the default
// fighter) to Count - 1 without gaps, since the skin shop walks them by id; iteration follows
// the authored order.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Code/Data/CatalogReader.h"
#include "Code/Data/Item.h"
#include "Code/Data/Weapons.h"

namespace Code {

class SkinEntry : public Item {
public:
    std::string Template;                       // fighter template, e.g. "fighters/player"
    const WeaponEntry* UniqueWeapon = nullptr;  // signature weapon that comes with the skin
};

class Skins {
public:
    Skins() = default;
    Skins(const Skins&) = delete;
    Skins& operator=(const Skins&) = delete;
    Skins(Skins&&) = default;
    Skins& operator=(Skins&&) = default;

    // File: {"Skins": [ {ID, Template, Price, Name, Rarity, [Description, IsReward, RewardCount,
    // Sprite, UniqueWeapon (weapon id, 0 = none)]}, … ]}. The weapons catalog must outlive the
    // skins (UniqueWeapon points into it). On failure returns nothing and sets error to one line.
    static std::optional<Skins> Load(const std::filesystem::path& file, const Weapons& weapons,
                                     const TemplateChecker& templateExists, std::string& error);

    const SkinEntry* Find(int32_t id) const;
    // The skin with this id. An id not in the catalog is logged and answers the default skin.
    const SkinEntry& operator[](int32_t id) const;
    int Count() const { return int(data_.size()); }
    // The skins whose id is in ids, in catalog order.
    std::vector<const SkinEntry*> Get(const std::vector<int32_t>& ids) const;
    std::vector<const SkinEntry*> OfRarity(Code::Rarity rarity) const;
    std::vector<const SkinEntry*> Legendary() const { return OfRarity(Code::Rarity::Legendary); }
    std::vector<const SkinEntry*> Epic() const { return OfRarity(Code::Rarity::Epic); }
    std::vector<const SkinEntry*> Rare() const { return OfRarity(Code::Rarity::Rare); }
    std::vector<const SkinEntry*> Common() const { return OfRarity(Code::Rarity::Common); }

    const std::vector<SkinEntry>& Data() const { return data_; }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::vector<SkinEntry> data_;    // authored order
    std::vector<size_t> indexById_;  // position in data_ of each id
};

}  // namespace Code
