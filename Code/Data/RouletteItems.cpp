/*
 * Loads the prize wheel's sectors from JSON, picks a winning sector by weight and swaps prizes the
 * player already owns for coins. Load reads the three shared coin and spin items first, then the
 * sectors, which hold plain pointers to those items or into the skin and weapon catalogs. The draw
 * and the swap work on the same Data, so a swap also changes the total weight that later draws
 * use. A problem anywhere in the catalog ends the load with no list at all.
 */
#include "Code/Data/RouletteItems.h"

#include <cmath>

#include "Code/Data/CatalogReader.h"
#include "Code/Data/Skins.h"
#include "Code/Data/Weapons.h"
#include "Code/Saving.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Code {

namespace {

// Ownership goes to `owned` and the caller gets a raw pointer. The item lives on the heap, so that
// pointer stays good when the vector grows or the whole RouletteItems is moved. Once `failed` is
// set, further calls return at once, which lets Load make three calls in a row, test the flag once
// and keep the first error.
template <class T>
T* ReadPrizeItem(const nlohmann::json& doc, const std::string& file, const char* name,
                 std::vector<std::unique_ptr<Item>>& owned, std::string& error, bool& failed) {
    if (failed) return nullptr;
    auto it = doc.find(name);
    if (it == doc.end()) {
        error = file + ": field '" + name + "' is missing; expected an object with Name, Rarity, Sprite";
        failed = true;
        return nullptr;
    }
    auto item = std::make_unique<T>();
    CatalogReader r(*it, file + ": " + name, error);
    r.OnlyKnown({"Name", "Description", "Rarity", "Sprite"});
    r.ItemFields(*item, false);
    if (r.Failed()) {
        failed = true;
        return nullptr;
    }
    T* raw = item.get();
    owned.push_back(std::move(item));
    return raw;
}

}  // namespace

std::optional<RouletteItems> RouletteItems::Load(const std::filesystem::path& file, const Skins& skins,
                                                 const Weapons& weapons, std::string& error) {
    auto doc = ReadCatalogFile(file, error);
    if (!doc) return std::nullopt;
    const std::string name = file.string();
    CatalogReader top(*doc, name, error);
    top.OnlyKnown({"Coins200", "Coins1000", "Spin", "Data"});
    const auto* list = top.Member("Data");
    if (!top.Failed() && (!list || !list->is_array() || list->empty()))
        top.Fail("field 'Data': expected a non-empty array of sectors");
    if (top.Failed()) return std::nullopt;

    RouletteItems items;
    bool failed = false;
    items.Coins200 = ReadPrizeItem<RouletteCoin>(*doc, name, "Coins200", items.owned_, error, failed);
    items.Coins1000 = ReadPrizeItem<RouletteCoin>(*doc, name, "Coins1000", items.owned_, error, failed);
    const RouletteSpin* spin = ReadPrizeItem<RouletteSpin>(*doc, name, "Spin", items.owned_, error, failed);
    if (failed) return std::nullopt;

    for (size_t i = 0; i < list->size(); ++i) {
        CatalogReader r((*list)[i], name + ": Data[" + std::to_string(i) + "]", error);
        std::string prize, coinItem;
        int32_t id = 0, count = 1;
        float chance = 0;
        r.OnlyKnown({"Prize", "ID", "Item", "Count", "Chance"});
        r.String("Prize", prize, true);
        r.Int("Count", count, false, 1);
        r.Float("Chance", chance, true, 0.f);
        const Item* item = nullptr;
        if (!r.Failed()) {
            if (prize == "skin" || prize == "weapon") {
                r.Int("ID", id, true);
                if (!r.Failed()) {
                    // The two Find calls return different pointer types, so one side is cast to
                    // the common base to give the conditional a single type.
                    item = prize == "skin" ? static_cast<const Item*>(skins.Find(id)) : weapons.Find(id);
                    if (!item) r.Fail("field 'ID': no " + prize + " with id " + std::to_string(id) + " in the catalog");
                }
            } else if (prize == "coins") {
                r.String("Item", coinItem, true);
                if (!r.Failed()) {
                    if (coinItem == "Coins200") item = items.Coins200;
                    else if (coinItem == "Coins1000") item = items.Coins1000;
                    else r.Fail("field 'Item': expected \"Coins200\" or \"Coins1000\", got \"" + coinItem + "\"");
                }
            } else if (prize == "spin") {
                item = spin;
            } else {
                r.Fail("field 'Prize': expected \"skin\", \"weapon\", \"coins\" or \"spin\", got \"" + prize + "\"");
            }
        }
        if (r.Failed()) return std::nullopt;
        // `item` can't be null here: each branch that finds nothing has failed the reader, and
        // `spin` was checked before the loop.
        items.Data.emplace_back(item, count, chance);
    }
    // Written as a negated comparison so that a NaN total is refused too. With a total of 0 no
    // sector could ever win.
    if (!(items.TotalChance() > 0.f) || !std::isfinite(items.TotalChance())) {
        error = name + ": field 'Data': expected chances with a positive, finite sum";
        return std::nullopt;
    }
    return items;
}

const Item* RouletteItems::operator[](size_t index) const {
    if (index >= Data.size()) {
        Engine::Log::Error("RouletteItems: no sector " + std::to_string(index) + " on a wheel of " +
                           std::to_string(Data.size()));
        return nullptr;
    }
    return Data[index].Item;
}

float RouletteItems::TotalChance() const {
    float total = 0;
    for (const ChanceItem& c : Data) total += c.Chance;
    return total;
}

int RouletteItems::SelectWinIndex() const { return WinIndexFor(Engine::Random::Range(0.f, TotalChance())); }

// Example: chances 60, 15 and 25 give running sums 60, 75 and 100, so a draw of 70 selects sector
// 1 and a draw of exactly 60 still selects sector 0.
int RouletteItems::WinIndexFor(float draw) const {
    float sum = 0;
    for (size_t i = 0; i < Data.size(); ++i) {
        sum += Data[i].Chance;
        // A sector of weight 0 never wins, not even on a draw of exactly 0.
        if (Data[i].Chance > 0.f && sum >= draw) return int(i);
    }
    return 0;
}

// Running it again changes nothing more, because swapped sectors now hold coin items, which are
// skipped. The new weights are absolute: a sector of 5 on a wheel totalling 100 that becomes
// Coins200 raises the total to 155.
void RouletteItems::CheckBoughtWeaponsAndSkins(const Saving& save) {
    if (save.NoBoughtWeaponsAndSkins()) return;
    for (ChanceItem& sector : Data) {
        const Item* item = sector.Item;
        // Coin and spin items carry ID -1 from their constructors and can't be owned.
        if (!item || item->ID == -1) continue;
        // Whatever is not a SkinEntry is taken for a weapon, which holds only because coins and
        // spins were skipped above.
        const bool owned =
            dynamic_cast<const SkinEntry*>(item) ? save.IsSkinBought(item->ID) : save.IsWeaponBought(item->ID);
        if (!owned) continue;
        if (item->IsLegendary()) sector = ChanceItem(Coins1000, 1000, 15.f);
        else sector = ChanceItem(Coins200, 200, 60.f);
    }
}

}  // namespace Code
