// Seeded random damage to the shipped data, fed to every JSON loader: templates, scenes, the
// catalog, the save store, the remote configuration and key scripts. Nothing may crash or hang,
// and every refusal is one line naming the damaged file. Each loader spends a bounded number of
// tries and seconds (fewer under the sanitizers); BRAWLICK_FUZZ_SEED picks another seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Code/Data/Catalog.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/InputScript.h"
#include "engine/services/LocalRemoteConfig.h"
#include "tests/game/StoreSandbox.h"
#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

#ifdef BRAWLICK_SANITIZED
constexpr int kTries = 120;
constexpr double kSecondsPerLoader = 1.5;
#else
constexpr int kTries = 1500;
constexpr double kSecondsPerLoader = 3.0;
#endif

using TestSupport::ReadText;
using TestSupport::WriteText;

uint64_t Seed() {
    const char* s = std::getenv("BRAWLICK_FUZZ_SEED");
    return s ? std::strtoull(s, nullptr, 10) : 20270101;
}

// Damage of the kinds authored and stored files meet: bytes flipped, cut or repeated, and
// values swapped for numbers no float or int holds, other types, or absurd nesting.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    std::string Mutate(const std::string& text) {
        const int rounds = 1 + Pick(3);
        std::string out = text;
        for (int i = 0; i < rounds; ++i) out = Pick(3) == 0 ? MutateBytes(out) : MutateValue(out);
        return out;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string MutateBytes(std::string s) {
        if (s.empty()) return "{";
        const size_t at = size_t(Pick(int(s.size())));
        switch (Pick(5)) {
            case 0: s[at] = char(Pick(256)); break;
            case 1: s.insert(at, 1, "{}[]\",:0-e.\\"[Pick(12)]); break;
            case 2: s.erase(at, size_t(1 + Pick(16))); break;
            case 3: s.resize(at); break;
            default: s.insert(at, s.substr(at, size_t(1 + Pick(64)))); break;
        }
        return s;
    }

    Json Replacement() {
        static const char* const numbers[] = {"1e308",
                                              "-1e308",
                                              "1e39",
                                              "3.4e38",
                                              "18446744073709551615",
                                              "18446744073709551616",
                                              "2147483648",
                                              "-2147483649",
                                              "1e38",
                                              "0",
                                              "-1",
                                              "-0.0",
                                              "1e-45",
                                              "99999999999999999999999",
                                              "0.5",
                                              "360.5"};
        switch (Pick(6)) {
            case 0:
            case 1: return Json::parse(numbers[Pick(int(std::size(numbers)))]);
            case 2: return Pick(2) ? Json("") : Json("x/y");
            case 3: return Pick(2) ? Json(nullptr) : Json(true);
            case 4: return Pick(2) ? Json::array() : Json::object();
            default: return Json(kDeepMark);  // spelt out as text after the dump (below)
        }
    }

    // Absurd nesting is written as text: the library's own writer recurses once per level.
    static constexpr const char* kDeepMark = "@@deep@@";
    std::string SpellOutDeep(std::string text) {
        const std::string mark = Json(kDeepMark).dump();
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            const size_t depth = Pick(2) ? 100 : 3000;
            const std::string deep = std::string(depth, '[') + std::string(depth, ']');
            text.replace(at, mark.size(), deep);
            at += deep.size();
        }
        return text;
    }

    std::string MutateValue(const std::string& text) {
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) return MutateBytes(text);
        std::vector<Json*> nodes;
        std::vector<std::pair<Json*, int>> pending{{&doc, 0}};
        while (!pending.empty()) {
            auto [j, depth] = pending.back();
            pending.pop_back();
            if (depth > 64) return MutateBytes(text);  // already absurdly deep: damage bytes instead
            nodes.push_back(j);
            if (j->is_structured())
                for (auto& child : *j) pending.push_back({&child, depth + 1});
        }
        Json* target = nodes[size_t(Pick(int(nodes.size())))];
        if (target->is_object() && !target->empty() && Pick(3) == 0) {
            target->erase(target->begin());  // a member goes missing
        } else if (target->is_array() && !target->empty() && Pick(3) == 0) {
            const Json copy = (*target)[0];
            for (int i = Pick(50); i >= 0; --i) target->push_back(copy);  // repeated
        } else {
            *target = Replacement();
        }
        return SpellOutDeep(doc.dump());
    }

    std::mt19937_64 rng_;
};

class LoaderFuzzTest : public TestSupport::StoreSandbox {
protected:
    void SetUp() override {
        StoreSandbox::SetUp();
        Engine::Runtime::Reset();
        shippedAssets_ = Engine::Paths::AssetDir();
        assets_ = dir_ / "assets";
        fs::copy(shippedAssets_, assets_, fs::copy_options::recursive);
        Engine::Paths::SetAssetDir(assets_);
        Engine::Templates::ClearCache();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Paths::SetAssetDir(shippedAssets_);
        Engine::Templates::ClearCache();
        StoreSandbox::TearDown();
    }

    std::vector<fs::path> JsonFilesUnder(const fs::path& folder) const {
        std::vector<fs::path> files;
        for (auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Damages one of `files` at a time (put back afterwards) and hands it to `load`, which
    // returns the refusal it met: "" when the damaged file was taken. A refusal names the
    // damaged file, or with `orAnother` one of the files (the catalog's files refer to each
    // other: a weapon gone from weapons.json is a fault of the wheel that names it).
    void Fuzz(const std::vector<fs::path>& files, const std::function<std::string(const fs::path&)>& load,
              bool orAnother = false) {
        ASSERT_FALSE(files.empty());
        const uint64_t seed = Seed();
        Mutator mutator(seed);
        std::mt19937_64 pick(seed ^ 0x9e3779b97f4a7c15ull);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTries; ++i) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kSecondsPerLoader)
                break;
            const fs::path& file = files[pick() % files.size()];
            const std::string original = ReadText(file);
            WriteText(file, mutator.Mutate(original));
            Engine::Templates::ClearCache();
            const std::string refusal = load(file);
            if (!refusal.empty()) {
                EXPECT_EQ(refusal.find('\n'), std::string::npos) << "seed " << seed << " try " << i << ": " << refusal;
                const bool named = std::any_of(files.begin(), files.end(), [&](const fs::path& f) {
                    return (orAnother || f == file) && refusal.find(f.filename().string()) != std::string::npos;
                });
                EXPECT_TRUE(named) << "seed " << seed << " try " << i << ": " << file << ": " << refusal.substr(0, 300);
            }
            WriteText(file, original);
            if (HasFailure()) return;
        }
    }

    fs::path shippedAssets_, assets_;
};

// The first error line logged while `f` runs.
template <class F>
std::string FirstError(F&& f) {
    TestSupport::LogCapture errors;
    f();
    return errors.lines.empty() ? "" : errors.lines[0];
}

TEST_F(LoaderFuzzTest, Templates) {
    const fs::path root = assets_ / "templates";
    Fuzz(JsonFilesUnder(root), [&](const fs::path& file) {
        const std::string name = fs::relative(file, root).replace_extension().generic_string();
        TestSupport::LogCapture errors;
        Engine::GameObject* copy = Engine::Templates::Instantiate(name, {0, 0});
        std::string refusal;
        if (!copy) {
            EXPECT_EQ(errors.lines.size(), 1u) << name;
            refusal = errors.lines.empty() ? file.string() : errors.lines[0];
        } else {
            Engine::Runtime::Instance().RunFrames(2);  // what was taken must also run
        }
        Engine::Runtime::Reset();
        return refusal;
    });
}

TEST_F(LoaderFuzzTest, Scenes) {
    Fuzz(JsonFilesUnder(assets_ / "scenes"), [&](const fs::path& file) {
        std::string refusal = FirstError([&] {
            const auto problems = Engine::Templates::Check(file, true);
            if (!problems.empty()) Engine::Log::Error(problems[0]);
        });
        if (refusal.empty()) {
            // Taken by the checker, so loaded for real and woken (its own hooks may still log).
            Engine::Scene scene("fuzz", -1);
            TestSupport::LogCapture errors;
            const bool loaded = Engine::Templates::LoadSceneFile(scene, file);
            EXPECT_TRUE(loaded) << (errors.lines.empty() ? "" : errors.lines.back());
        }
        return refusal;
    });
}

TEST_F(LoaderFuzzTest, Catalog) {
    Fuzz(
        JsonFilesUnder(assets_ / "catalog"),
        [&](const fs::path&) {
            std::string error;
            auto catalog = Code::Catalog::Load(assets_ / "catalog", Engine::Paths::TemplateExists, error);
            EXPECT_EQ(catalog == nullptr, !error.empty()) << error;
            return catalog ? std::string() : error;
        },
        true);
}

TEST_F(LoaderFuzzTest, SaveStore) {
    // A store as the game leaves it: preferences and a record with progress.
    Code::Prefs::SetSpins(3);
    Code::Prefs::SetEnemyHealthFactor(1.5f);
    Code::Prefs::SetDaily50CoinsLastTime("2026-12-31T10:00:00.0000000Z");
    Code::Saving& save = Code::LocalStorage::GetSave();
    save.AddCoins(450, true);
    save.BoughtWepons = {1, 4};
    save.RewardAdImpressionsBySkins.push_back({5, 2});
    ASSERT_TRUE(Code::LocalStorage::Save());
    Restart();
    Fuzz({StoreFile()}, [&](const fs::path& file) {
        // Set-aside copies from earlier tries are not what this try is about.
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".broken-") != std::string::npos) fs::remove(e.path());
        TestSupport::LogCapture errors;
        Restart();
        (void)Code::LocalStorage::GetSave();
        (void)Code::Prefs::Spins();
        for (const std::string& line : errors.lines) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            EXPECT_NE(line.find(file.filename().string()), std::string::npos) << line.substr(0, 300);
        }
        const std::string refusal = errors.lines.empty() ? "" : errors.lines[0];
        Restart();
        return refusal;
    });
}

TEST_F(LoaderFuzzTest, RemoteConfig) {
    const fs::path file = dir_ / "remote_config.json";
    WriteText(file, R"({"is_xmas": "1", "rate_us_message": "Enjoying it?\\nRate us!", "rate_us_first_level": "30",
                        "inter_interval": "45", "inter_first_level": "3"})");
    Fuzz({file}, [&](const fs::path&) {
        return FirstError([&] {
            Engine::LocalRemoteConfig config(file);
            config.Fetch(0, nullptr);
            config.Activate(nullptr);
            Engine::Runtime::Instance().RunFrames(2);
            (void)config.GetValue("inter_interval");
        });
    });
}

TEST_F(LoaderFuzzTest, InputScripts) {
    const fs::path file = dir_ / "keys.txt";
    WriteText(file, "# walk, jump and grab\n0 down D\n0.5 down W\n0.6 up W\n1.25 down Space\n2 up D\n2.5 up Space\n");
    Fuzz({file}, [&](const fs::path&) {
        std::vector<Engine::ScriptKeyEvent> events;
        std::string error;
        const bool ok = Engine::InputScript::Load(file.string(), events, error);
        EXPECT_EQ(ok, error.empty()) << error;
        return error;
    });
}

}  // namespace
