#pragma once
// Reading authored catalog files: each problem becomes one line naming the file, the entry, the
// field and what was expected. After the first problem a reader ignores further reads, so a
// loader can read every field and check Failed() once.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Code/Data/Rarity.h"
#include "engine/core/Math.h"

namespace Code {

class Item;

// Tells whether a template name ("fighters/player") has a file. The shipped catalog uses
// Engine::Paths::TemplateExists; tests pass their own.
using TemplateChecker = std::function<bool(const std::string& name)>;

// Reads and parses a JSON file. On failure returns nothing and sets error to one line.
std::optional<nlohmann::json> ReadCatalogFile(const std::filesystem::path& file, std::string& error);

class CatalogReader {
public:
    // where: the file and entry the fields belong to, e.g. "skins.json: Skins[2]".
    CatalogReader(const nlohmann::json& object, std::string where, std::string& error);

    bool Failed() const { return failed_; }
    // Fails unless the value is a JSON object (checked on construction, reported here).
    bool IsObject() const { return isObject_; }

    // Optional fields keep out untouched when absent; required ones fail.
    void Int(const char* name, int32_t& out, bool required, int32_t min = INT32_MIN, int32_t max = INT32_MAX);
    void Float(const char* name, float& out, bool required, float min);
    void Bool(const char* name, bool& out, bool required);
    void String(const char* name, std::string& out, bool required, bool nonEmpty = false);
    void RarityField(const char* name, Code::Rarity& out, bool required);
    void ColorField(const char* name, Engine::Color& out, bool required);
    // Reads the Item fields shared by skins, weapons and prize items. With idAndPrice, ID and
    // Price are read and Name and Rarity required; prize items have neither id nor price.
    void ItemFields(Item& item, bool idAndPrice);
    // Fails on any member not in the list (a misspelt field would otherwise be ignored).
    void OnlyKnown(std::initializer_list<const char*> names);
    // Reports a problem of the entry found by the loader itself.
    void Fail(const std::string& problem);

    const nlohmann::json* Member(const char* name) const;
    const std::string& Where() const { return where_; }

private:
    const nlohmann::json& object_;
    std::string where_;
    std::string& error_;
    bool failed_ = false;
    bool isObject_ = false;
};

}  // namespace Code
