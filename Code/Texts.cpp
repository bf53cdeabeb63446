/*
 * Keeps one language table in memory and answers text lookups by key from it. The state is a
 * single shared object: the first read fills it with the default language, and Use replaces it as
 * a whole. Load reads the new file completely before touching the state, so a bad file leaves the
 * old texts in place. A lookup goes through Find, falls back to the bracketed key, and Format then
 * fills in the arguments. Choose just picks and stores a language; Use has to be called to read
 * its table.
 */
#include "Code/Texts.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "Code/Prefs.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/TextTable.h"

namespace Code {

namespace {
struct State {
    bool loaded = false;
    Language language = Texts::Default;
    Texts::Table table;
    std::set<std::string, std::less<>> reported;
};
// A function-local static is built on first use, so code that runs during static initialization
// can ask for texts too.
State& Shared() {
    static State state;
    return state;
}

bool Load(Language language) {
    std::string error;
    std::optional<Texts::Table> table = Texts::ReadTable(Texts::TableFile(language), error);
    if (!table) {
        Engine::Log::Warning(error);
        return false;
    }
    State& s = Shared();
    s.table = std::move(*table);
    s.language = language;
    s.loaded = true;
    // Another table may lack other keys, so missing ones are reported afresh.
    s.reported.clear();
    Engine::TextTable::Changed();
    return true;
}

// The default language's table, read the first time any text is asked for.
State& Loaded() {
    State& s = Shared();
    if (!s.loaded) {
        s.loaded = true;  // once: an unreadable table is reported once, not on every read
        // If this fails the table stays empty, and Lookup returns bracketed keys until Use loads a
        // table.
        Load(Texts::Default);
    }
    return s;
}

// Engine labels that name a key read this table.
const bool installed = [] {
    // Find is used, not Lookup, so the engine learns that a key is missing and no warning is
    // logged. The constant exists for this side effect of its initializer.
    Engine::TextTable::SetLookup([](std::string_view key) { return Texts::Find(key); });
    return true;
}();
}  // namespace

const char* Texts::CodeOf(Language language) { return language == Language::English ? "en" : "zh"; }

// The match is exact: "EN", "en_US" and an empty string give nullopt, which sends Choose on to its
// next source.
std::optional<Language> Texts::FromCode(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language Texts::FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset and the next one is tried.
        if (!value || !*value) continue;
        const std::string_view locale(value);
        // "C.UTF-8" ends the search here with the default, even if a later variable names a
        // language. Below, "zh_TW.UTF-8" gives Chinese and "de_DE" English.
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return Default;
        return locale.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
    }
    return Default;
}

Language Texts::SystemLanguage() {
    return FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Language Texts::Choose(const std::string& commandLine) {
    std::optional<Language> chosen = FromCode(commandLine);
    if (!chosen) chosen = FromCode(Prefs::Language());
    if (!chosen) chosen = SystemLanguage();
    // Preferences are written just when the choice differs from the stored one, so an ordinary
    // start doesn't save.
    if (Prefs::Language() != CodeOf(*chosen)) {
        Prefs::SetLanguage(CodeOf(*chosen));
        Prefs::Save();  // a first start's guess holds even if this run ends abruptly
    }
    return *chosen;
}

// The order matters: listeners are told last, so those that call Get or Current already see the
// new table. On failure neither the stored choice nor the listeners are touched.
bool Texts::Use(Language language) {
    if (!Load(language)) return false;
    Prefs::SetLanguage(CodeOf(language));
    LanguageChangedSubject().Publish(language);
    return true;
}

Language Texts::Current() { return Loaded().language; }

Engine::EventStream<Language>& Texts::LanguageChangedSubject() {
    static Engine::EventStream<Language> subject;
    return subject;
}

// Returns a copy, so the text stays valid when Use replaces the table. The table's transparent
// std::less<> lets a string_view be looked up without building a string.
std::optional<std::string> Texts::Find(std::string_view key) {
    const State& s = Loaded();
    const auto it = s.table.find(key);
    if (it == s.table.end()) return std::nullopt;
    return it->second;
}

std::string Texts::Lookup(std::string_view key) {
    if (std::optional<std::string> text = Find(key)) return *text;
    State& s = Shared();
    // The insert succeeds just for a key not yet in the set, so a label redrawn each frame logs
    // one warning.
    if (s.reported.insert(std::string(key)).second)
        Engine::Log::Warning(std::string("text: no ") + CodeOf(s.language) + " text for key '" + std::string(key) +
                             "'");
    return "[" + std::string(key) + "]";
}

std::filesystem::path Texts::TableFile(Language language) {
    return Engine::Paths::AssetDir() / "text" / (std::string(CodeOf(language)) + ".json");
}

std::optional<Texts::Table> Texts::ReadTable(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value and is reported
    // through error.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + ": expected a JSON object of texts by key";
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, value] : j.items()) {
        // One value that isn't a string rejects the whole file, so a half-filled table is never
        // returned.
        if (!value.is_string()) {
            error = file.string() + ": key '" + key + "' expected a string";
            return std::nullopt;
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

// "{0} of {1}" with "3" and "10" gives "3 of 10". A brace that isn't a valid placeholder, or a
// number without an argument, is copied as it stands. Inserted arguments aren't scanned again, so
// a "{1}" inside one stays literal.
std::string Texts::Format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            // Allows one or two digits: "{12}" has a distance of 3 and passes, "{123}" has 4 and
            // stays text. Together with the test for "{}" this keeps stoul from an empty or
            // overflowing number.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t n = std::stoul(digits);
                    if (n < args.size()) {
                        out += args[n];
                        // The loop's own increment then steps past the closing brace.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

// Listeners of LanguageChangedSubject stay subscribed and aren't told; the engine's text table is.
void Texts::ResetForTests() {
    State& s = Shared();
    s = State{};
    Engine::TextTable::Changed();
}

}  // namespace Code
