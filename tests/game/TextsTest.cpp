// The text tables: both languages carry every key with a real text, every key the authored data
// or the code names exists, the language of a start (command line, stored choice, system locale)
// and the checker's report of a broken table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/TextTableChecker.h"
#include "Code/Prefs.h"
#include "Code/Texts.h"
#include "engine/core/Paths.h"
#include "engine/core/TextTable.h"
#include "tests/game/StoreSandbox.h"

namespace {

using Code::Language;
using Code::Texts;

// Holds the two language tables against each other and against the keys that data and sources
// name, then checks how a language is chosen, stored and announced. ReadOrFail reports an
// unreadable table as a failure and returns an empty one, so its callers can go on. The checker
// tests write small broken folders of their own, while the language tests run in a StoreSandbox,
// where a stored choice survives Restart. Texts keeps its language between calls, so those tests
// reset it when they end.
Texts::Table ReadOrFail(Language language) {
    std::string error;
    std::optional<Texts::Table> table = Texts::ReadTable(Texts::TableFile(language), error);
    EXPECT_TRUE(table) << error;
    return table ? *table : Texts::Table{};
}

TEST(TextTables, EveryKeyHasBothLanguagesAndNoEmptyText) {
    const Texts::Table zh = ReadOrFail(Language::Chinese);
    const Texts::Table en = ReadOrFail(Language::English);
    // An empty table would let the loop below pass without looking at one key.
    ASSERT_FALSE(zh.empty());
    for (const auto& [key, text] : zh) {
        EXPECT_FALSE(text.empty()) << "zh " << key;
        // Stops the test here, because `en.at(key)` on the next line throws for an absent key.
        ASSERT_TRUE(en.contains(key)) << "no English for " << key;
        EXPECT_FALSE(en.at(key).empty()) << "en " << key;
    }
    // Only presence needs checking in this direction: the first loop has already looked at the
    // English text of every shared key.
    for (const auto& [key, text] : en) EXPECT_TRUE(zh.contains(key)) << "no Chinese for " << key;
    // Wording the game has always shown in Chinese, and the English kept in both languages.
    EXPECT_EQ(zh.at("level.label"), "关卡 {0}");
    EXPECT_EQ(zh.at("finish.health"), "血量：{0}%");
    EXPECT_EQ(zh.at("pvp.blue_wins"), en.at("pvp.blue_wins"));
    EXPECT_NE(zh.at("fighter.you"), en.at("fighter.you"));
    EXPECT_NE(zh.at("ad.test"), en.at("ad.test"));
}

TEST(TextTables, TheShippedDataPassesTheChecker) {
    const std::vector<std::string> problems = Code::TextTableChecker::Check(Engine::Paths::AssetDir());
    // One failure per problem, so a single run lists them all.
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// Keys written as literals in the sources (Texts::Get, TextTable lookups, SetTextKey) must be
// in the tables, since no data check sees them.
TEST(TextTables, EveryKeyTheCodeNamesExists) {
    const Texts::Table zh = ReadOrFail(Language::Chinese);
    // Captures everything after the opening bracket up to a semicolon or the end of the line, so a
    // key is found in any argument, not just the first. `Resolve` standing before `ResolveOr` does
    // no harm: when no bracket follows the shorter name, the match goes on to the longer one.
    const std::regex call(R"((Texts::Get|Resolve|ResolveOr|SetTextKey)\(([^;]*))");
    // A key is lower-case letters and underscores with at least one dot, such as "level.label".
    // Literals with digits, capitals or spaces are passed over, which keeps ordinary text out of
    // the check.
    const std::regex literal(R"re("([a-z_]+\.[a-z_.]+)")re");
    std::set<std::string> found;
    for (const char* folder : {"Code", "engine", "app"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(BRAWLICK_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            // Sources are read line by line, so a key is seen only when it stands on the same line
            // as its call.
            for (std::string line; std::getline(in, line);) {
                for (std::sregex_iterator c(line.begin(), line.end(), call), end; c != end; ++c) {
                    // Kept in a named string because the inner iterator points into its characters
                    // for as long as it runs.
                    const std::string args = (*c)[2];
                    for (std::sregex_iterator k(args.begin(), args.end(), literal); k != end; ++k) {
                        found.insert((*k)[1]);
                        EXPECT_TRUE(zh.contains((*k)[1].str())) << entry.path().filename() << ": " << (*k)[1];
                    }
                }
            }
        }
    }
    // Guards the scan itself: if the patterns or folders stopped matching, no key would be checked
    // and the test would still pass. `found` is a set, so this counts distinct keys.
    EXPECT_GE(found.size(), 8u) << "the scan should see the HUD's keys";
    EXPECT_TRUE(found.contains("level.label"));
    EXPECT_TRUE(found.contains("ad.test"));
}

class TextChecker : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this initialiser gives each one its
    // own folder.
    std::filesystem::path dir = TestSupport::MakeTempDir("brawlick-texts");
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Creates the parent folders first, since a file stream does not. The temporary stream closes
    // at the end of its statement, so the content is on disk before a check reads it.
    void Write(const std::string& relative, const std::string& content) {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << content;
    }
};

// Key 'b' earns two lines, empty in Chinese and missing in English, while 'd' exists only in
// English. 'gone' sits in a child object, so the checker has to walk down the children. 'a' and
// 'c' are used correctly and must not be reported.
TEST_F(TextChecker, ReportsMissingEmptyAndUnknownKeysOneLineEach) {
    Write("text/zh.json", R"({"a": "甲", "b": "", "c": "丙"})");
    Write("text/en.json", R"({"a": "A", "c": "C", "d": "D"})");
    Write("templates/ui/w.json", R"({"name": "W", "components": [{"type": "Text", "textKey": "a"}],
        "children": [{"name": "L", "components": [{"type": "TextMesh", "textKey": "gone"}]}]})");
    Write("scenes/001.json", R"({"objects": [{"components": [{"type": "Text", "textKey": "c"}]}]})");
    const std::vector<std::string> problems = Code::TextTableChecker::Check(dir);
    const std::set<std::string> got(problems.begin(), problems.end());
    const std::set<std::string> expected = {
        "text/zh.json: key 'b' has an empty text",
        "text/en.json: key 'b' is missing",
        "text/zh.json: key 'd' is missing",
        "templates/ui/w.json: text key 'gone' is in no text table",
    };
    EXPECT_EQ(got, expected);
    // The set hides repeats and order; comparing sizes as well catches a problem reported twice.
    EXPECT_EQ(problems.size(), expected.size());
}

// The number under 'a' makes the English table unreadable, which gives one line and no further
// lines about keys missing from it. 'z' is then reported for the Chinese table only.
TEST_F(TextChecker, ReportsAnUnreadableTableAndKeysAbsentFromOne) {
    Write("text/zh.json", R"({"a": "甲"})");
    Write("text/en.json", R"({"a": 3})");
    const std::vector<std::string> problems = Code::TextTableChecker::CheckKeysExist(dir, "catalog", {"a", "z"});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("en.json: key 'a' expected a string"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1], "catalog: text key 'z' is missing from text/zh.json");
}

TEST(TextFormat, FillsNumberedPlaces) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // Places are filled by number, not by order, and may repeat. Braces without a number inside,
    // or left open, come through unchanged, as do colour tags around a place.
    const Case cases[] = {
        {"关卡 {0}", {"12"}, "关卡 12"}, {"{1} : {0}", {"a", "b"}, "b : a"},
        {"{0}{0}", {"x"}, "xx"},         {"{2} left", {"a"}, "{2} left"},  // no such argument: the place stays visible
        {"{x} {} {", {"a"}, "{x} {} {"}, {"<color=#CDFF66>{0}</color>", {"5"}, "<color=#CDFF66>5</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::Format(c.pattern, c.args), c.expected) << c.pattern;
}

// The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES, LANG.
// "C" and "POSIX" name no language and give the default, and they still win their turn: POSIX in
// LC_ALL is not passed over for the en_US in LANG.
TEST(TextLocale, ChineseLocalesReadChineseOthersEnglishNoneTheDefault) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "zh_TW", Language::Chinese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {"en_GB.UTF-8", nullptr, "zh_CN.UTF-8", Language::English},  // LC_ALL wins
        {"", "zh_CN.UTF-8", "en_US.UTF-8", Language::Chinese},       // empty means unset
        {nullptr, nullptr, nullptr, Texts::Default},
        {nullptr, nullptr, "C.UTF-8", Texts::Default},
        {"POSIX", nullptr, "en_US", Texts::Default},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts::FromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

// The process's locale variables set for one test, and put back afterwards.
class LocaleEnv {
public:
    // Clears all three variables before setting LANG, since an LC_ALL or LC_MESSAGES from the
    // machine running the tests would otherwise win over it.
    explicit LocaleEnv(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // Copies the value, because the pointer from getenv may not stay valid once the
            // environment changes. An empty optional records that the variable was not set at all,
            // which differs from being set to an empty text.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    // A variable that was unset is removed again and not left behind as empty.
    ~LocaleEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class TextLanguage : public TestSupport::StoreSandbox {
protected:
    // The language goes back to its starting state first, while the sandbox's store still exists;
    // the base class then drops the store and its folder.
    void TearDown() override {
        Texts::ResetForTests();
        StoreSandbox::TearDown();
    }
};

TEST_F(TextLanguage, FirstStartFollowsTheSystemAndKeepsThatChoice) {
    {
        // The inner block limits this locale to the first start; the old values are back before
        // the second one is set.
        LocaleEnv env("en_US.UTF-8");
        EXPECT_EQ(Texts::Choose(""), Language::English);
    }
    EXPECT_EQ(Code::Prefs::Language(), "en");
    // Drops the record from memory, so the next Choose can know "en" only from the file on disk.
    Restart();
    LocaleEnv env("zh_CN.UTF-8");
    EXPECT_EQ(Texts::Choose(""), Language::English) << "the stored choice beats the system";
    EXPECT_EQ(Texts::Choose("zh"), Language::Chinese) << "the command line beats both";
    EXPECT_EQ(Code::Prefs::Language(), "zh");
}

// An unknown stored value is treated as no choice, and the language found from the system then
// replaces it in the store.
TEST_F(TextLanguage, AStoredValueThatIsNoLanguageFallsBackToTheSystem) {
    Code::Prefs::SetLanguage("klingon");
    LocaleEnv env("zh_CN.UTF-8");
    EXPECT_EQ(Texts::Choose(""), Language::Chinese);
    EXPECT_EQ(Code::Prefs::Language(), "zh");
}

TEST_F(TextLanguage, UseSwitchesTheTableStoresItAndTellsListeners) {
    // Holds in any test order because TearDown resets Texts after each language test.
    EXPECT_EQ(Texts::Current(), Language::Chinese) << "Chinese until told otherwise";
    EXPECT_EQ(Texts::Get("level.label", 12), "关卡 12");
    std::vector<Language> heard;
    Engine::Subscription sub =
        Texts::LanguageChangedSubject().Subscribe([&](const Language& l) { heard.push_back(l); });
    // Only a change of the revision is required, not a particular step.
    const unsigned before = Engine::TextTable::Revision();
    ASSERT_TRUE(Texts::Use(Language::English));
    // Ends the subscription before the later lookups; the listener writes to the local `heard` by
    // reference and must not outlive it.
    sub.Dispose();
    EXPECT_EQ(Texts::Get("level.label", 12), "Level 12");
    EXPECT_EQ(Engine::TextTable::Resolve("fighter.you"), "You") << "the engine's labels read the same table";
    EXPECT_NE(Engine::TextTable::Revision(), before);
    // Exactly one notice is expected for one switch.
    EXPECT_EQ(heard, std::vector<Language>{Language::English});
    EXPECT_EQ(Code::Prefs::Language(), "en");
}

TEST_F(TextLanguage, AMissingKeyShowsTheKeyNeverABlank) {
    // Must be listening before the first lookup, since a missing key is not reported again on
    // later ones.
    TestSupport::LogCapture warnings(Engine::LogType::Warning);
    EXPECT_EQ(Texts::Get("no.such.key"), "[no.such.key]");
    EXPECT_EQ(Texts::Get("no.such.key"), "[no.such.key]");
    EXPECT_EQ(Engine::TextTable::Resolve("no.such.key"), "[no.such.key]");
    ASSERT_FALSE(warnings.lines.empty());
    EXPECT_NE(warnings.lines[0].find("no.such.key"), std::string::npos);
    // Three lookups may give at most two warnings, so the repeated Texts::Get has to stay silent.
    EXPECT_LE(warnings.lines.size(), 2u) << "reported once by the table, once by the engine";
}

}  // namespace
