#pragma once
// The whole authored catalog, loaded together because its parts refer to each other: skins
// name their signature weapons, wheel sectors name skins and weapons.
#include <filesystem>
#include <memory>
#include <string>

#include "Code/Data/CatalogReader.h"
#include "Code/Data/Colors.h"
#include "Code/Data/RouletteItems.h"
#include "Code/Data/Skins.h"
#include "Code/Data/Weapons.h"

namespace Code {

class Catalog {
public:
    Code::Weapons Weapons;
    Code::Skins Skins;
    Code::Colors Colors;
    Code::RouletteItems RouletteItems;

    Catalog() = default;
    Catalog(const Catalog&) = delete;
    Catalog& operator=(const Catalog&) = delete;

    // Loads weapons.json, skins.json, colors.json and roulette.json from a folder. On failure
    // returns nothing and sets error to one line naming the file, the entry and the field.
    static std::unique_ptr<Catalog> Load(const std::filesystem::path& folder, const TemplateChecker& templateExists,
                                         std::string& error);

    // The shipped catalog (<assets>/catalog, templates checked on disk), loaded on first use.
    // nullptr, with the problem logged once, when it does not load.
    static Catalog* Shared();
    // Why the shipped catalog did not load; empty when it did (or was not tried yet).
    static const std::string& LoadError();

private:
    static std::unique_ptr<Catalog> LoadParts(const std::filesystem::path& folder,
                                              const TemplateChecker& templateExists, std::string& error);
};

}  // namespace Code
