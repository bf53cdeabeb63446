// The level checker's weapon rules: a weapon template a fighter can swing, catalog ids that match
// their templates, and a shop icon for every entry; each problem names the file and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Data/WeaponChecker.h"
#include "engine/core/Templates.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestScene.h"

namespace {

class WeaponCheckerTest : public TestSupport::FreshRuntime {
protected:
    // Problems of template `name` as the checker sees it.
    std::vector<std::string> CheckTemplate(const std::string& name, const Code::WeaponEntry* entry = nullptr) {
        std::vector<std::string> problems;
        // The rules need a loaded scene, so they run in a callback handed to the template check
        // and write to `problems` by reference.
        auto inspect = [&](Engine::Scene& scene) {
            Code::WeaponChecker::CheckTemplate(scene, name, problems);
            // Without an entry only the template's own rules run, which lets the parameterized
            // cases expect exactly one problem.
            if (entry) Code::WeaponChecker::CheckEntryTemplate(scene, *entry, name, problems);
        };
        auto load = Engine::Templates::Check(Engine::Paths::TemplateFile(name), false, inspect);
        // Load errors join the same list, so a test that expects no problems also fails when the
        // JSON itself does not load.
        problems.insert(problems.end(), load.begin(), load.end());
        return problems;
    }
    // Builds the JSON by pasting text. `weaponFields` follows a finished field, so it must start
    // with a comma, as in `, "Crit": 2`. `collider` goes raw between the brackets, so it brings
    // its own quotes, and an empty string gives an empty list.
    static std::string Weapon(const std::string& weaponFields, float mass = 0.3f,
                              const std::string& collider = "\".\"") {
        // std::to_string prints a float with six decimals, so 0.3f becomes 0.300000, a valid JSON
        // number.
        return R"({"name": "W", "components": [{"type": "Rigidbody2D", "mass": )" + std::to_string(mass) + R"(},
                  {"type": "BoxCollider2D", "size": [0.5, 0.1]},
                  {"type": "Weapon", "ID": 3, "Price": 40, "Rigidbody": ".", "Colliders": [)" +
               collider + R"(], "SpriteRenderers": ["S"])" + weaponFields + R"(}],
                  "children": [{"name": "S", "components": [{"type": "SpriteRenderer"}]}]})";
    }
    // gtest builds a new fixture for each test, so each test starts with its own TempAssets and
    // writes the templates it needs.
    TestSupport::TempAssets assets;
};

struct TemplateCase {
    const char* name;
    float mass;
    const char* colliders;
    const char* fields;
    const char* expected;  // part of the one problem, or "" for none
};

// Joins the checker helpers with a table row, so each row of TemplateCase runs as a test of its
// own.
class WeaponTemplateRules : public WeaponCheckerTest, public ::testing::WithParamInterface<TemplateCase> {};

}  // namespace

// Each row feeds one mass, collider list and extra field into the same weapon. The faulty rows
// change a single thing from the sound one, so the one reported problem must come from that
// change.
TEST_P(WeaponTemplateRules, NameTheField) {
    const TemplateCase& c = GetParam();
    assets.Template("weapons/w", Weapon(c.fields, c.mass, c.colliders));
    const auto problems = CheckTemplate("weapons/w");
    // An empty `expected` means the template must pass. The return is needed because the checks
    // below read problems[0]; the message here reads it too, but gtest evaluates a message only
    // when the check fails.
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(problems.empty()) << problems[0];
        return;
    }
    // Exactly one: the fault must be found and must not set off a second rule. ASSERT stops the
    // test before problems[0] is read from an empty list.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the template name.
    EXPECT_EQ(problems[0].rfind("weapons/w", 0), 0u) << problems[0];
}

// The mass has a limit on both sides: 0.3 passes, while 1.5 and 0.01 are each refused. The lambda
// at the end turns the row's name into the test name.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponTemplateRules,
                         ::testing::Values(TemplateCase{"Sound", 0.3f, "\".\"", "", ""},
                                           TemplateCase{"TooHeavy", 1.5f, "\".\"", "",
                                                        "Rigidbody2D.mass: the weapon weighs 1.5 kg"},
                                           TemplateCase{"Weightless", 0.01f, "\".\"", "", "Rigidbody2D.mass"},
                                           TemplateCase{"NoColliders", 0.3f, "", "", "field 'Colliders': no colliders"},
                                           TemplateCase{"BadCrit", 0.3f, "\".\"", ", \"Crit\": 2", "field 'Crit'"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponCheckerTest, CatalogIdAndPriceMatchTheTemplate) {
    assets.Template("weapons/w", Weapon(""));
    Code::WeaponEntry entry;
    // ID 3 and Price 40 are the values written into the JSON by Weapon(), so this entry agrees
    // with its template.
    entry.ID = 3;
    entry.Price = 40;
    entry.Template = "weapons/w";
    EXPECT_TRUE(CheckTemplate("weapons/w", &entry).empty());
    // Both fields are made wrong at once. The two problems must come back separately, ID before
    // Price, because the checks below go by position.
    entry.ID = 4;
    entry.Price = 50;
    const auto problems = CheckTemplate("weapons/w", &entry);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("field 'ID': the catalog lists 4 but template \"weapons/w\" carries 3"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("field 'Price'"), std::string::npos) << problems[1];
}

// Four entries cover the four outcomes: an icon that draws, no icon named, an icon with no
// template, and an icon that loads but has nothing to show. Only the first is accepted.
TEST_F(WeaponCheckerTest, EveryEntryHasAnIconThatDrawsSomething) {
    assets.Template("weapons/w", Weapon(""));
    // The renderer sits on a child, so the check must look below the root to find it.
    assets.Template("icons/good",
                    R"({"name": "I", "children": [{"name": "S", "components": [{"type": "SpriteRenderer"}]}]})");
    // This template exists, so it must be told apart from a missing one by its lack of a renderer.
    assets.Template("icons/blank", R"({"name": "I", "components": []})");
    // All four entries disagree with the price of 40 inside weapons/w, and three with its ID of 3.
    // That does not disturb this test: comparing an entry with its template is a separate check.
    assets.Write("catalog/weapons.json", R"({"Weapons": [
        {"ID": 1, "Template": "weapons/w", "Price": 1, "Name": "A", "Rarity": "Common", "Sprite": "icons/good"},
        {"ID": 2, "Template": "weapons/w", "Price": 1, "Name": "B", "Rarity": "Common"},
        {"ID": 3, "Template": "weapons/w", "Price": 1, "Name": "C", "Rarity": "Common", "Sprite": "icons/gone"},
        {"ID": 4, "Template": "weapons/w", "Price": 1, "Name": "D", "Rarity": "Common", "Sprite": "icons/blank"}]})");
    std::string error;
    auto weapons = Code::Weapons::Load(assets.Dir() / "catalog" / "weapons.json", Engine::Paths::TemplateExists, error);
    // Loading succeeds even with a missing or unknown icon. Those are left for CheckIcons to
    // report.
    ASSERT_TRUE(weapons) << error;
    const auto problems = Code::WeaponChecker::CheckIcons(*weapons, "catalog/weapons.json");
    // Problems follow the order of the catalog, with entry 1 adding none, so index 0 belongs to
    // weapon 2.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "catalog/weapons.json: weapon 2 (B): field 'Sprite': no shop icon");
    EXPECT_EQ(problems[1], "catalog/weapons.json: weapon 3 (C): field 'Sprite': no icon template named \"icons/gone\"");
    EXPECT_EQ(problems[2], "catalog/weapons.json: weapon 4 (D): field 'Sprite': icon \"icons/blank\" draws nothing");
}

// Unlike a bad icon, each of these faults makes the load itself fail, with an error that names the
// file and the quoted field.
TEST_F(WeaponCheckerTest, CatalogRefusesNegativePricesDuplicatesAndUnknownTemplatesByField) {
    assets.Template("weapons/w", Weapon(""));
    struct Case {
        const char* entries;
        const char* field;
    };
    for (const Case& c :
         {Case{R"({"ID": 1, "Template": "weapons/w", "Price": -5, "Name": "A", "Rarity": "Common"})", "'Price'"},
          Case{R"({"ID": 1, "Template": "weapons/nope", "Price": 5, "Name": "A", "Rarity": "Common"})", "'Template'"},
          Case{R"({"ID": 1, "Template": "weapons/w", "Price": 5, "Name": "A", "Rarity": "Common"},
                                  {"ID": 1, "Template": "weapons/w", "Price": 5, "Name": "B", "Rarity": "Common"})",
               "'ID'"}}) {
        // Each pass overwrites the same file. The entries are pasted into the array as text, which
        // lets the duplicate case supply two objects with ID 1.
        assets.Write("catalog/weapons.json", std::string(R"({"Weapons": [)") + c.entries + "]}");
        std::string error;
        EXPECT_FALSE(
            Code::Weapons::Load(assets.Dir() / "catalog" / "weapons.json", Engine::Paths::TemplateExists, error));
        EXPECT_NE(error.find("weapons.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

#include <map>
#include <set>

#include "Code/Data/Catalog.h"

// The shipped weapons: enough of them, each its own template and icon, and rarities that cost
// more as they go up (every rarity's cheapest weapon costs more than the one below's cheapest).
TEST(ShippedWeaponsTest, EnoughDistinctWeaponsPricedByRarity) {
    std::string error;
    // Reads the real asset directory, so an edit to the shipped catalog can break this test
    // without any code change.
    auto catalog = Code::Catalog::Load(Engine::Paths::AssetDir() / "catalog", Engine::Paths::TemplateExists, error);
    ASSERT_TRUE(catalog) << error;
    const Code::Weapons& weapons = catalog->Weapons;
    EXPECT_GE(weapons.Count(), 25);
    // A set drops repeats, so a set as large as the catalog proves that no two weapons share the
    // value.
    std::set<std::string> templates, icons, names;
    std::map<int, int> cheapest;
    for (const Code::WeaponEntry& w : weapons) {
        templates.insert(w.Template);
        icons.insert(w.Sprite);
        names.insert(w.Name);
        const int r = int(w.Rarity);
        // The first weapon of a rarity sets the price outright. Taking the minimum with a map's
        // default 0 would leave 0 as the cheapest.
        cheapest[r] = cheapest.count(r) ? std::min(cheapest[r], w.Price) : w.Price;
    }
    EXPECT_EQ(int(templates.size()), weapons.Count());
    EXPECT_EQ(int(icons.size()), weapons.Count());
    EXPECT_EQ(int(names.size()), weapons.Count());
    // The loop below reads keys 0 to 3 with operator[], which would quietly insert a 0 for a
    // missing rarity.
    ASSERT_EQ(cheapest.size(), 4u) << "every rarity has weapons";
    // Strictly more: cheapest prices of 10, 30, 80 and 200 pass, while 10, 30, 30 and 200 fail at
    // rarity 2.
    for (int r = 1; r < 4; ++r) EXPECT_GT(cheapest[r], cheapest[r - 1]) << "rarity " << r;
}
