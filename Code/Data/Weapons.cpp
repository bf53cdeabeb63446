/*
 * Loads the weapon catalog and finds weapons by id. Entries keep their authored order in data_,
 * and a hash map leads from id to position, because weapon ids may have gaps. Find reports an
 * unknown id as null, while operator[] logs it and hands back an empty entry.
 */
#include "Code/Data/Weapons.h"

#include "engine/core/Log.h"

namespace Code {

std::optional<Weapons> Weapons::Load(const std::filesystem::path& file, const TemplateChecker& templateExists,
                                     std::string& error) {
    auto doc = ReadCatalogFile(file, error);
    if (!doc) return std::nullopt;
    const std::string name = file.string();
    CatalogReader top(*doc, name, error);
    top.OnlyKnown({"Weapons"});
    const auto* list = top.Member("Weapons");
    if (!top.Failed() && (!list || !list->is_array())) top.Fail("field 'Weapons': expected an array of weapons");
    if (top.Failed()) return std::nullopt;

    Weapons weapons;
    for (size_t i = 0; i < list->size(); ++i) {
        WeaponEntry entry;
        CatalogReader r((*list)[i], name + ": Weapons[" + std::to_string(i) + "]", error);
        r.OnlyKnown({"ID", "Template", "Price", "Name", "Description", "Rarity", "IsReward", "RewardCount", "Sprite"});
        r.ItemFields(entry, true);
        r.String("Template", entry.Template, true, true);
        // The checks run in order and each is skipped after a failure, so the id and template are
        // judged only once the fields have been read.
        if (!r.Failed() && entry.ID <= 0)
            r.Fail("field 'ID': expected a positive weapon id (0 means no weapon), got " + std::to_string(entry.ID));
        if (!r.Failed() && weapons.index_.count(entry.ID))
            r.Fail("field 'ID': weapon id " + std::to_string(entry.ID) + " is listed twice");
        // An empty templateExists counts as finding nothing, so every entry would be refused.
        if (!r.Failed() && !(templateExists && templateExists(entry.Template)))
            r.Fail("field 'Template': no template named \"" + entry.Template + "\"");
        if (r.Failed()) return std::nullopt;
        // Positions are stored instead of pointers, because data_ may reallocate while it grows.
        weapons.index_[entry.ID] = weapons.data_.size();
        weapons.data_.push_back(std::move(entry));
    }
    return weapons;
}

const WeaponEntry* Weapons::Find(int32_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &data_[it->second];
}

const WeaponEntry& Weapons::operator[](int32_t id) const {
    if (const WeaponEntry* w = Find(id)) return *w;
    // Static, so the reference stays valid after the return; all failed lookups share this one
    // entry.
    static const WeaponEntry none;
    Engine::Log::Error("Weapons: no weapon with id " + std::to_string(id) + " in the catalog");
    return none;
}

}  // namespace Code
