#pragma once
// The weapon catalog: every weapon the shops and the wheel know, by id, in authored order.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Code/Data/CatalogReader.h"
#include "Code/Data/Item.h"

namespace Code {

class WeaponEntry : public Item {
public:
    std::string Template;  // weapon template, e.g. "weapons/axe"
};

class Weapons {
public:
    Weapons() = default;
    Weapons(const Weapons&) = delete;
    Weapons& operator=(const Weapons&) = delete;
    Weapons(Weapons&&) = default;
    Weapons& operator=(Weapons&&) = default;

    // File: {"Weapons": [ {ID, Template, Price, Name, Rarity, [Description, IsReward,
    // RewardCount, Sprite]}, … ]}. Ids are positive (0 means "no weapon") and unique; every
    // template must exist. On failure returns nothing and sets error to one line.
    static std::optional<Weapons> Load(const std::filesystem::path& file, const TemplateChecker& templateExists,
                                       std::string& error);

    // The weapon with this id, or nullptr.
    const WeaponEntry* Find(int32_t id) const;
    // The weapon with this id. An id not in the catalog is logged and answers an empty entry
    // with ID 0 (no weapon) rather than failing the caller.
    const WeaponEntry& operator[](int32_t id) const;
    bool Contains(int32_t id) const { return Find(id) != nullptr; }
    int Count() const { return int(data_.size()); }
    const std::vector<WeaponEntry>& Data() const { return data_; }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::vector<WeaponEntry> data_;
    std::unordered_map<int32_t, size_t> index_;
};

}  // namespace Code
