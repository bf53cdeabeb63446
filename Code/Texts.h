#pragma once
// Every text the game shows, from one table per language (assets/text/zh.json, en.json, written
// by tools/authoring/texts.py). Chinese is the default; the table in use answers the engine's
// text lookup too, so labels authored with a `textKey` follow a change of language.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flow/EventStream.h"

namespace Code {

enum class Language { Chinese, English };

class Texts {
public:
    static constexpr Language Default = Language::Chinese;

    static const char* CodeOf(Language language);  // "zh", "en"
    static std::optional<Language> FromCode(std::string_view code);
    // The language a system locale names (LC_ALL, LC_MESSAGES, LANG in that order; the first set
    // wins): "zh..." is Chinese, any other language English; none, "C" or "POSIX": the default.
    static Language FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static Language SystemLanguage();  // from this process's environment

    // The language of this start: `commandLine` ("en"/"zh") when given, else the stored choice,
    // else the system's. The result is stored, so a first start's guess sticks.
    static Language Choose(const std::string& commandLine);

    // Makes `language` the one texts are read in, stores the choice and tells every listener.
    // False (logged) when its table cannot be read; the previous table then stays.
    static bool Use(Language language);
    static Language Current();
    // Published after Use switched the table.
    static Engine::EventStream<Language>& LanguageChangedSubject();

    // The current table's text for `key` with {0}, {1}, ... replaced by the arguments; a key
    // the table lacks reads "[key]" (and is logged once), never a blank.
    template <class... Args>
    static std::string Get(std::string_view key, const Args&... args) {
        return Format(Lookup(key), {ToText(args)...});
    }
    static std::optional<std::string> Find(std::string_view key);

    // A language's table file, and the table read from one (error: one line naming the file).
    static std::filesystem::path TableFile(Language language);
    using Table = std::map<std::string, std::string, std::less<>>;
    static std::optional<Table> ReadTable(const std::filesystem::path& file, std::string& error);

    static std::string Format(const std::string& pattern, const std::vector<std::string>& args);

    // Back to no table read (tests); the next text read loads the default language.
    static void ResetForTests();

private:
    static std::string Lookup(std::string_view key);
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    template <class N>
    static std::string ToText(N n) {
        return std::to_string(n);
    }
};

}  // namespace Code
