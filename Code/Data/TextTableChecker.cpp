/*
 * Reads one text table per language and compares the tables with each other and with the text keys
 * used in templates and scenes. Both checks start from ReadTables, which adds its own problems to
 * the same list, so a broken table doesn't stop the rest of the check. KeysUsedBy gathers the keys
 * of a single JSON file, and Check runs it over the authored folders.
 */
#include "Code/Data/TextTableChecker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "Code/Texts.h"

namespace Code {

namespace {
// Only the languages listed here have their tables read and compared.
constexpr Language kLanguages[] = {Language::Chinese, Language::English};

// Searches objects and arrays at every depth. A key used several times is collected each time, so
// callers that want it once must filter.
void CollectKeys(const nlohmann::json& j, std::vector<std::string>& keys) {
    if (j.is_object()) {
        for (const auto& [name, value] : j.items()) {
            if (name == "textKey" && value.is_string()) keys.push_back(value.get<std::string>());
            else CollectKeys(value, keys);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) CollectKeys(value, keys);
    }
}

std::string Relative(const std::filesystem::path& file, const std::filesystem::path& root) {
    return std::filesystem::relative(file, root).generic_string();
}

std::string TableName(Language language) { return "text/" + std::string(Texts::CodeOf(language)) + ".json"; }

// Every language's table that reads; an unreadable one is a problem.
std::map<Language, Texts::Table> ReadTables(const std::filesystem::path& assetDir, std::vector<std::string>& problems) {
    std::map<Language, Texts::Table> tables;
    for (Language language : kLanguages) {
        std::string error;
        std::optional<Texts::Table> table = Texts::ReadTable(assetDir / TableName(language), error);
        // An unreadable table stays out of the map and gets one line, not one more for each key it
        // would have lacked.
        if (table) tables[language] = std::move(*table);
        else problems.push_back(error);
    }
    return tables;
}
}  // namespace

std::vector<std::string> TextTableChecker::CheckKeysExist(const std::filesystem::path& assetDir,
                                                          const std::string& where,
                                                          const std::vector<std::string>& keys) {
    std::vector<std::string> problems;
    const auto tables = ReadTables(assetDir, problems);
    for (const auto& [language, table] : tables)
        for (const std::string& key : keys)
            if (!table.contains(key))
                problems.push_back(where + ": text key '" + key + "' is missing from " + TableName(language));
    return problems;
}

std::vector<std::string> TextTableChecker::KeysUsedBy(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    std::ifstream in(file);
    // Parsing without exceptions turns a missing or malformed file into a discarded value, and the
    // result is then an empty list.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_discarded()) CollectKeys(j, keys);
    return keys;
}

std::vector<std::string> TextTableChecker::Check(const std::filesystem::path& assetDir) {
    std::vector<std::string> problems;
    const auto tables = ReadTables(assetDir, problems);
    // The union of all tables' keys. It must be complete before the next loop, which reports a key
    // found only in the English table as missing from the Chinese one.
    std::set<std::string> allKeys;
    for (const auto& [language, table] : tables)
        for (const auto& [key, text] : table) {
            allKeys.insert(key);
            if (text.empty()) problems.push_back(TableName(language) + ": key '" + key + "' has an empty text");
        }
    for (const auto& [language, table] : tables)
        for (const std::string& key : allKeys)
            if (!table.contains(key)) problems.push_back(TableName(language) + ": key '" + key + "' is missing");
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"templates", "scenes"}) {
        const std::filesystem::path dir = assetDir / folder;
        // Iterating over a folder that doesn't exist would throw.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Starts afresh for each file: an unknown key used three times in one scene gives one
        // line, and a second file using it gives another.
        std::set<std::string> reported;
        for (const std::string& key : KeysUsedBy(file))
            if (!allKeys.contains(key) && reported.insert(key).second)
                problems.push_back(Relative(file, assetDir) + ": text key '" + key + "' is in no text table");
    }
    return problems;
}

}  // namespace Code
