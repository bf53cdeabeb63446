/*
 * Loads the skin catalog from JSON and answers lookups by id, by a list of ids and by rarity.
 * Entries are stored in authored order, while a second table maps each id to its position, so Find
 * needs no search. The weapon catalog has to be loaded first, since skins point into it.
 */
#include "Code/Data/Skins.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Code {

std::optional<Skins> Skins::Load(const std::filesystem::path& file, const Weapons& weapons,
                                 const TemplateChecker& templateExists, std::string& error) {
    auto doc = ReadCatalogFile(file, error);
    if (!doc) return std::nullopt;
    const std::string name = file.string();
    CatalogReader top(*doc, name, error);
    top.OnlyKnown({"Skins"});
    const auto* list = top.Member("Skins");
    if (!top.Failed() && (!list || !list->is_array() || list->empty()))
        top.Fail("field 'Skins': expected a non-empty array of skins (skin 0 is the default fighter)");
    if (top.Failed()) return std::nullopt;

    const size_t count = list->size();
    Skins skins;
    // `count` marks an id not seen yet, as real positions stop at count - 1. Example: three skins
    // authored with ids 2, 0, 1 start as {3, 3, 3} and end as {1, 2, 0}.
    skins.indexById_.assign(count, count);
    for (size_t i = 0; i < count; ++i) {
        SkinEntry entry;
        int32_t uniqueWeapon = 0;
        CatalogReader r((*list)[i], name + ": Skins[" + std::to_string(i) + "]", error);
        r.OnlyKnown({"ID", "Template", "Price", "Name", "Description", "Rarity", "IsReward", "RewardCount", "Sprite",
                     "UniqueWeapon"});
        r.ItemFields(entry, true);
        r.String("Template", entry.Template, true, true);
        r.Int("UniqueWeapon", uniqueWeapon, false, 0);
        // This range check must stay ahead of the duplicate check, which uses the ID as an index.
        if (!r.Failed() && (entry.ID < 0 || size_t(entry.ID) >= count))
            r.Fail("field 'ID': expected a skin id from 0 to " + std::to_string(count - 1) +
                   " (ids run from 0 without gaps), got " + std::to_string(entry.ID));
        if (!r.Failed() && skins.indexById_[size_t(entry.ID)] != count)
            r.Fail("field 'ID': skin id " + std::to_string(entry.ID) + " is listed twice");
        // A checker that was left unset rejects the template instead of letting it pass.
        if (!r.Failed() && !(templateExists && templateExists(entry.Template)))
            r.Fail("field 'Template': no template named \"" + entry.Template + "\"");
        if (!r.Failed() && uniqueWeapon != 0) {
            entry.UniqueWeapon = weapons.Find(uniqueWeapon);
            if (!entry.UniqueWeapon)
                r.Fail("field 'UniqueWeapon': no weapon with id " + std::to_string(uniqueWeapon) +
                       " in the weapons catalog");
        }
        if (r.Failed()) return std::nullopt;
        // Taken before the push_back, the size is the position this entry is about to get.
        skins.indexById_[size_t(entry.ID)] = skins.data_.size();
        skins.data_.push_back(std::move(entry));
    }
    // count entries with distinct ids in 0..count-1 cover every id, so no gap is possible here.
    return skins;
}

const SkinEntry* Skins::Find(int32_t id) const {
    if (id < 0 || size_t(id) >= indexById_.size()) return nullptr;
    return &data_[indexById_[size_t(id)]];
}

const SkinEntry& Skins::operator[](int32_t id) const {
    if (const SkinEntry* s = Find(id)) return *s;
    Engine::Log::Error("Skins: no skin with id " + std::to_string(id) + " in the catalog; using the default skin");
    if (const SkinEntry* fallback = Find(0)) return *fallback;
    // Used when the catalog is empty. It is static so that the returned reference stays valid
    // after the call.
    static const SkinEntry none;
    return none;
}

// Walks the catalog and not `ids`, so an id given twice yields one skin and an unknown id yields
// none.
std::vector<const SkinEntry*> Skins::Get(const std::vector<int32_t>& ids) const {
    std::vector<const SkinEntry*> out;
    for (const SkinEntry& s : data_)
        if (std::find(ids.begin(), ids.end(), s.ID) != ids.end()) out.push_back(&s);
    return out;
}

std::vector<const SkinEntry*> Skins::OfRarity(Code::Rarity rarity) const {
    std::vector<const SkinEntry*> out;
    for (const SkinEntry& s : data_)
        if (s.Rarity == rarity) out.push_back(&s);
    return out;
}

}  // namespace Code
