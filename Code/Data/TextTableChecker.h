#pragma once
// Checks the text tables against each other and against the authored data: every key has a
// non-empty text in every language, and every `textKey` a template or scene names is a key of
// the tables. One line per problem, naming the file and the key.
#include <filesystem>
#include <string>
#include <vector>

namespace Code {

struct TextTableChecker {
    // Tables in <assetDir>/text, templates and scenes under <assetDir>.
    static std::vector<std::string> Check(const std::filesystem::path& assetDir);
    // The keys of `keys` that some table lacks, as "<where>: ..." lines.
    static std::vector<std::string> CheckKeysExist(const std::filesystem::path& assetDir, const std::string& where,
                                                   const std::vector<std::string>& keys);
    // Every `textKey` value in one authored JSON file, in document order.
    static std::vector<std::string> KeysUsedBy(const std::filesystem::path& file);
};

}  // namespace Code
