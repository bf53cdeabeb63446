#include "Code/Data/Catalog.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Code {

std::unique_ptr<Catalog> Catalog::Load(const std::filesystem::path& folder, const TemplateChecker& templateExists,
                                       std::string& error) {
    auto catalog = LoadParts(folder, templateExists, error);
    error = Engine::Log::OneLine(error);  // names and keys in the line come from the files
    return catalog;
}

std::unique_ptr<Catalog> Catalog::LoadParts(const std::filesystem::path& folder, const TemplateChecker& templateExists,
                                            std::string& error) {
    auto catalog = std::make_unique<Catalog>();
    auto weapons = Weapons::Load(folder / "weapons.json", templateExists, error);
    if (!weapons) return nullptr;
    catalog->Weapons = std::move(*weapons);
    // Skins point into the weapons and the wheel into both, so each is read only after the
    // parts it refers to have reached their final place.
    auto skins = Skins::Load(folder / "skins.json", catalog->Weapons, templateExists, error);
    if (!skins) return nullptr;
    catalog->Skins = std::move(*skins);
    auto colors = Colors::Load(folder / "colors.json", error);
    if (!colors) return nullptr;
    catalog->Colors = *colors;
    auto roulette = RouletteItems::Load(folder / "roulette.json", catalog->Skins, catalog->Weapons, error);
    if (!roulette) return nullptr;
    catalog->RouletteItems = std::move(*roulette);
    return catalog;
}

namespace {
std::string& SharedLoadError() {
    static std::string error;
    return error;
}
}  // namespace

Catalog* Catalog::Shared() {
    static bool tried = false;
    static std::unique_ptr<Catalog> shared;
    if (!tried) {
        tried = true;
        shared = Load(Engine::Paths::AssetDir() / "catalog", Engine::Paths::TemplateExists, SharedLoadError());
        if (!shared) Engine::Log::Error("Catalog: " + SharedLoadError());
    }
    return shared.get();
}

const std::string& Catalog::LoadError() { return SharedLoadError(); }

}  // namespace Code
