/*
 * Maps rarities and palette indices to colours and loads the palette. Load fills a local object
 * and returns it only if the reader met no problem, so a caller never receives a partly read
 * palette.
 */
#include "Code/Data/Colors.h"

#include "Code/Data/CatalogReader.h"

namespace Code {

Engine::Color Colors::OfRarity(Code::Rarity rarity) const {
    switch (rarity) {
        case Code::Rarity::Legendary: return Legendary;
        case Code::Rarity::Epic: return Epic();
        case Code::Rarity::Rare: return Rare;
        case Code::Rarity::Common: return Common();
    }
    // Reached only by a value that matches none of the four cases; it gets the common colour.
    return Common();
}

Engine::Color Colors::StickmanColor(int index) const {
    switch (index) {
        case 0: return Red;
        case 1: return YellowBody;
        case 2: return Green;
        case 3: return Blue;
        case 4: return Grey;
        case 5: return Black;
        default: return YellowBody;
    }
}

Engine::Color Colors::BackgroundColor(int index) const {
    switch (index) {
        case 0: return White;
        case 1: return LightGrey;
        default: return Background;
    }
}

std::optional<Colors> Colors::Load(const std::filesystem::path& file, std::string& error) {
    auto doc = ReadCatalogFile(file, error);
    // ReadCatalogFile has already set error here.
    if (!doc) return std::nullopt;
    Colors c;
    CatalogReader r(*doc, file.string(), error);
    // Runs before the reads, so a misspelt "Gren" is reported as an unknown field rather than as a
    // missing "Green". Epic and Common are not accepted as fields because they are derived from
    // Yellow and White.
    r.OnlyKnown({"White", "Green", "AccentGreen", "Yellow", "YellowBody", "LightGrey", "Grey", "Background", "Black",
                 "Red", "Blue", "Legendary", "Rare"});
    r.ColorField("White", c.White, true);
    r.ColorField("Green", c.Green, true);
    r.ColorField("AccentGreen", c.AccentGreen, true);
    r.ColorField("Yellow", c.Yellow, true);
    r.ColorField("YellowBody", c.YellowBody, true);
    r.ColorField("LightGrey", c.LightGrey, true);
    r.ColorField("Grey", c.Grey, true);
    r.ColorField("Background", c.Background, true);
    r.ColorField("Black", c.Black, true);
    r.ColorField("Red", c.Red, true);
    r.ColorField("Blue", c.Blue, true);
    r.ColorField("Legendary", c.Legendary, true);
    r.ColorField("Rare", c.Rare, true);
    if (r.Failed()) return std::nullopt;
    return c;
}

}  // namespace Code
