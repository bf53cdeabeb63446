/*
 * Holds the process's one save record and moves it between memory and the shared key-value store.
 * Loading starts from defaults, reads the stored text over them and repairs the result; a value
 * that cannot be read is first copied to a key of its own. A flag beside the record makes the
 * legendary skin grant run once for it, and changes reach the store only through Save or Flush.
 */
#include "Code/LocalStorage.h"

#include <ctime>

#include "Code/Data/Skins.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace Code {

namespace {

struct Holder {
    std::unique_ptr<Saving> record;
    bool granted = false;  // the start-up ownership grant ran for this record
};

Holder& State() {
    static Holder holder;
    return holder;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Keeps an unreadable record where no save will touch it; returns the key used.
std::string KeepBroken(const std::string& text) {
    auto& store = Engine::KeyValueStore::Shared();
    const std::string base = LocalStorage::BrokenKeyPrefix + UtcStamp();
    std::string key = base;
    // A second broken record in the same second gets "_2" after the stamp, a third "_3", so no
    // earlier copy is overwritten.
    for (int n = 2; store.HasKey(key); ++n) key = base + "_" + std::to_string(n);
    store.SetString(key, text);
    return key;
}

}  // namespace

void LocalStorage::Load(Saving& record) {
    auto& store = Engine::KeyValueStore::Shared();
    // With no stored text these defaults are the record, which is how a first start gets one.
    record.ResetToDefaults();
    const std::string text = store.GetString(Key, "");
    bool broken = false;
    // Tested ahead of the text, so a value of another type is never handed to FromJson.
    if (store.HasKey(Key) && !store.HasString(Key)) {
        // A number where the record's text belongs: kept like any unreadable record.
        const std::string kept = KeepBroken(store.ValueText(Key));
        Engine::Log::Error("LocalStorage: " + store.File().string() + ": the save record under \"" + std::string(Key) +
                           "\" is not text (" + store.ValueText(Key) + "); kept under \"" + kept +
                           "\", starting a new record");
        broken = true;
    } else if (!text.empty()) {
        std::string error;
        if (!record.FromJson(text, error)) {
            const std::string kept = KeepBroken(text);
            Engine::Log::Error("LocalStorage: " + store.File().string() + ": the save record under \"" +
                               std::string(Key) + "\" is unreadable (" + error + "); kept under \"" + kept +
                               "\", starting a new record");
            // FromJson may have filled some fields before it failed; a second reset drops them.
            record.ResetToDefaults();
            broken = true;
        }
    }
    // Runs for loaded and new records alike, and before the rewrite below, so the text stored
    // there is the repaired one.
    record.Repair();
    // Replace the unreadable text at once: its copy is kept, and a later start must not find
    // it again and keep a second copy.
    if (broken) {
        store.SetString(Key, record.ToJson());
        store.Save();
    }
}

Saving& LocalStorage::GetSave(const Skins& skins) {
    Holder& state = State();
    if (!state.record) {
        state.record = std::make_unique<Saving>();
        Load(*state.record);
    }
    if (!state.granted) {
        state.granted = true;
        Saving& save = *state.record;
        bool changed = false;
        for (const SkinEntry& skin : skins) {
            // A skin already owned is passed over together with its weapon, so a start with
            // nothing new to grant writes nothing.
            if (!skin.IsLegendary() || skin.IsReward || save.IsSkinBought(skin.ID)) continue;
            save.BoughtSkins.push_back(skin.ID);
            if (skin.UniqueWeapon && !save.IsWeaponBought(skin.UniqueWeapon->ID))
                save.BoughtWepons.push_back(skin.UniqueWeapon->ID);
            changed = true;
        }
        if (changed) Save();
    }
    return *state.record;
}

Saving& LocalStorage::GetSave() {
    Holder& state = State();
    if (!state.record) state.record = std::make_unique<Saving>();
    // Fills the existing object in place, which keeps references to it valid. The granted flag
    // stays as it was: a record first created here still gets its grant from the next call with
    // the catalog.
    Load(*state.record);
    return *state.record;
}

bool LocalStorage::Save() {
    Holder& state = State();
    if (!state.record) {
        Engine::Log::Warning("LocalStorage: nothing to save, the record was never loaded");
        return false;
    }
    auto& store = Engine::KeyValueStore::Shared();
    store.SetString(Key, state.record->ToJson());
    return store.Save();
}

bool LocalStorage::Flush() {
    // Without a record only the store is written, since Save would warn and return before reaching
    // it.
    if (State().record) return Save();
    return Engine::KeyValueStore::Shared().Save();
}

bool LocalStorage::IsLoaded() { return State().record != nullptr; }

void LocalStorage::ResetRecord() {
    if (State().record) State().record->ResetToDefaults();
    // The new record owns none of the granted skins, so the next call with the catalog must grant
    // them again.
    State().granted = false;
}

void LocalStorage::Unload() {
    State().record.reset();
    State().granted = false;
}

}  // namespace Code
