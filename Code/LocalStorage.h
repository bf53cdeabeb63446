#pragma once
// Static holder of the one save record of the process, stored in the shared key-value store as
// a JSON string under "_data".
#include <memory>

#include "Code/Saving.h"

namespace Code {

class Skins;

class LocalStorage {
public:
    static constexpr const char* Key = "_data";
    // An unreadable record is kept under this prefix plus the UTC time it was found
    // ("_data_broken_20250101T093000Z"), never overwritten by later saves.
    static constexpr const char* BrokenKeyPrefix = "_data_broken_";

    // The record; loaded on first use, and on the first call with the catalog every legendary
    // skin that is not a reward skin is granted, with its signature weapon.
    static Saving& GetSave(const Skins& skins);
    // Reloads the record from the store, dropping changes not yet written. The record keeps its
    // identity (references and stream subscriptions held elsewhere stay valid).
    static Saving& GetSave();
    // Writes the record under "_data" and flushes the store to disk. False (logged) on failure.
    static bool Save();
    // On quit: the record, if loaded, and every pending store change to disk.
    static bool Flush();

    static bool IsLoaded();
    // Back to a new record in memory without writing (after the store was cleared).
    static void ResetRecord();
    // Forgets the record as a new process would (tests); references to it become invalid.
    static void Unload();

private:
    static void Load(Saving& record);
};

}  // namespace Code
