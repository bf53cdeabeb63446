// The file-backed key-value store: typed values across reopening, damaged files set aside,
// atomic writes and reported write failures.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyValueStore;

// Collects the error lines logged while it lives.
class LogCapture {
public:
    // The callback holds this, so the object must stay where it was built, and the destructor
    // drops the subscription before the vector it fills goes away.
    LogCapture() {
        sub_ = Engine::Log::Messages().Subscribe([this](const Engine::LogMessage& m) {
            if (m.type == Engine::LogType::Error) lines.push_back(m.text);
        });
    }
    ~LogCapture() { sub_.Dispose(); }
    std::vector<std::string> lines;

private:
    Engine::Subscription sub_;
};

using TestSupport::ReadText;
using TestSupport::WriteText;

// rfind with position 0 is a starts-with test. The directory gives its entries in no fixed order,
// so callers with more than one file must sort.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("store.json.broken-", 0) == 0) out.push_back(e.path());
    return out;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so it needs a mutable buffer, and
        // the path is copied to dir_ after the call.
        std::string pattern = (fs::temp_directory_path() / "brawlick-kvs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "store.json";
    }
    void TearDown() override {
        // These three settings belong to the process, not the fixture, so a test that fails
        // halfway must not leave them for the next one.
        KeyValueStore::SetCrashPointForTests(nullptr);
        KeyValueStore::ResetShared();
        Engine::Paths::SetDataDir({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_, file_;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypeAcrossReopening) {
    const std::string text = "引号 \" 反斜杠 \\ 换行\n结束";
    {
        KeyValueStore store(file_);
        store.SetInt("int", -42);
        store.SetInt("max", INT32_MAX);
        store.SetFloat("float", 0.1f);
        store.SetFloat("whole", 2.f);
        store.SetString("text", text);
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("int", 0), -42);
    EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);
    EXPECT_EQ(store.GetFloat("float", 0), 0.1f);
    // 2.f needs a form in the file that differs from the integer 2, or the reopened store would
    // take it for an int and the type checks below would fail.
    EXPECT_EQ(store.GetFloat("whole", 0), 2.f);
    EXPECT_EQ(store.GetString("text", ""), text);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    // A float stays a float and an int an int: reading the other type gives the default.
    EXPECT_EQ(store.GetInt("whole", -1), -1);
    EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(KeyValueStoreTest, MissingKeysDeleteAndDeleteAll) {
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), 7);
    EXPECT_EQ(store.GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("a", "d"), "d");
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    ASSERT_TRUE(store.Save());
    // A temporary store reads the file afresh, so this checks what was saved and not what the
    // first store holds in memory.
    EXPECT_EQ(KeyValueStore(file_).Keys(), std::vector<std::string>{"b"});
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(KeyValueStore(file_).Keys().empty());
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(KeyValueStoreTest, WritesOnlyWhenSomethingChanged) {
    KeyValueStore store(file_);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // Removing the file behind the store makes writing visible: a Save that writes brings the file
    // back, one that skips leaves it missing.
    fs::remove(file_);
    store.SetInt("a", 1);  // same value: nothing to write
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file_));
    store.SetInt("a", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file_).GetInt("a", 0), 2);
}

class UnreadableStoreTest : public KeyValueStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableStoreTest, SetAsideReportedOnceAndStartsEmpty) {
    const std::string content = GetParam();
    WriteText(file_, content);
    LogCapture errors;
    KeyValueStore store(file_);
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(file_.string()), std::string::npos) << errors.lines[0];

    const auto aside = SetAsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.SetAsideFile(), aside[0]);
    EXPECT_EQ(ReadText(aside[0]), content);
    // A damaged file is moved, not copied, so the name is free for the next Save. BadValueTest
    // below differs: there the file stays in place.
    EXPECT_FALSE(fs::exists(file_));

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    LogCapture later;
    EXPECT_EQ(KeyValueStore(file_).GetInt("fresh", 0), 1);
    EXPECT_TRUE(later.lines.empty());
    EXPECT_EQ(ReadText(aside[0]), content);
}

// The cases include JSON that is sound but not an object, and 1e999, which overflows a double and
// costs the whole file; 1e39 in BadValueTest fits a double and loses one value.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, UnreadableStoreTest,
                         ::testing::Values("", R"({"a": 1, "b": "tru)", "not json", "[1, 2]", R"({"a": 1e999})",
                                           "\xff\xfe{}"));

// A sound file with one value the store cannot hold: only that value is reset, the rest (the
// save record above all) stays, and the original file is copied aside once.
struct BadValueCase {
    const char* name;
    const char* value;  // JSON text of the bad value under "level_starts"
};

class BadValueTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, OnlyTheBadValueIsResetAndTheOriginalIsKept) {
    // Good values stand before and after the bad one, so the test also sees that loading carries
    // on past it. The _data value is a string that itself holds JSON, hence the doubled escaping.
    const std::string content = std::string(R"({"_data": "{\"Level\":7}", "spins": 3, "level_starts": )") +
                                GetParam().value + R"(, "is_sound_enabled": 0})";
    WriteText(file_, content);
    LogCapture errors;
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetString("_data"), R"({"Level":7})");
    EXPECT_EQ(store.GetInt("spins", 0), 3);
    EXPECT_EQ(store.GetInt("is_sound_enabled", 1), 0);
    EXPECT_FALSE(store.HasKey("level_starts"));
    EXPECT_EQ(store.GetInt("level_starts", 0), 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(file_.string()), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("'level_starts'"), std::string::npos) << errors.lines[0];
    const auto aside = SetAsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), content);
    EXPECT_EQ(store.SetAsideFile(), aside[0]);
    EXPECT_EQ(ReadText(file_), content) << "nothing is written until the game saves";

    // No Set call comes before this Save. Dropping the bad value is enough to make the store
    // write, and the reopened file no longer reports anything.
    ASSERT_TRUE(store.Save());
    LogCapture later;
    KeyValueStore reopened(file_);
    EXPECT_TRUE(later.lines.empty()) << "the next start finds a sound file";
    EXPECT_EQ(reopened.GetString("_data"), R"({"Level":7})");
    EXPECT_EQ(SetAsideFiles(dir_).size(), 1u);
}

// Integers are held as 32 bits, so the first two cases lie one step outside -2147483648 to
// 2147483647. 1e39 is above the float limit of about 3.4e38. The last function turns the name
// field into the test's name.
INSTANTIATE_TEST_SUITE_P(Values, BadValueTest,
                         ::testing::Values(BadValueCase{"JustAboveInt32", "2147483648"},
                                           BadValueCase{"JustBelowInt32", "-2147483649"},
                                           BadValueCase{"Unsigned64", "18446744073709551615"},
                                           BadValueCase{"BeyondFloat", "1e39"}, BadValueCase{"Array", "[1]"},
                                           BadValueCase{"Null", "null"}, BadValueCase{"Boolean", "true"},
                                           BadValueCase{"Object", R"({"b": 1})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, AnIntegerBeyondEveryIntegerTypeReadsAsTheDefaultAndKeepsTheRest) {
    // The number is past the unsigned 64-bit range but far below the float limit, and it is not
    // treated as a bad value: GetInt gives its default and no copy is set aside.
    WriteText(file_, R"({"_data": "x", "level_starts": 99999999999999999999999})");
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetString("_data"), "x");
    EXPECT_EQ(store.GetInt("level_starts", 0), 0);
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(KeyValueStoreTest, AStoreTooLargeIsSetAsideWithoutBeingRead) {
    {
        std::ofstream out(file_, std::ios::binary);
        out << R"({"a": ")";
        const std::string chunk(1 << 16, 'x');
        // The condition is checked before the write, so the text ends up longer than the limit:
        // with a limit of 131072 bytes, n would go 0, 1, 2 and three chunks, 196608 bytes, would
        // be written. The JSON is sound, so size is the sole ground for refusal.
        for (uint64_t n = 0; n * chunk.size() <= KeyValueStore::kMaxFileBytes; ++n) out << chunk;
        out << R"("})";
    }
    LogCapture errors;
    KeyValueStore store(file_);
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("more than a store may hold"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(SetAsideFiles(dir_).size(), 1u);
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(KeyValueStoreTest, OneValueIsBounded) {
    KeyValueStore store(file_);
    LogCapture errors;
    store.SetString("big", std::string(KeyValueStore::kMaxValueBytes + 1, 'x'));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(errors.lines.size(), 1u);
    store.SetString("big", std::string(KeyValueStore::kMaxValueBytes, 'x'));
    EXPECT_TRUE(store.HasKey("big"));

    // A file holding a longer value loses only that value.
    WriteText(file_, R"({"keep": 1, "big": ")" + std::string(KeyValueStore::kMaxValueBytes + 1, 'y') + R"("})");
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("keep", 0), 1);
    EXPECT_FALSE(reopened.HasKey("big"));
}

TEST_F(KeyValueStoreTest, AStoreReachedThroughALinkIsNotFollowed) {
    const fs::path elsewhere = dir_ / "elsewhere.json";
    WriteText(elsewhere, R"({"a": 1})");
    fs::create_symlink(elsewhere, file_);
    LogCapture errors;
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("a"));
    // The store does not read through the link, and Save puts a plain file in the link's place,
    // which leaves elsewhere.json as it was.
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(elsewhere), R"({"a": 1})") << "the link's target is never written";
    EXPECT_FALSE(fs::is_symlink(file_));
}

// Runs `body` in a child process as an ordinary user (root opens any file); its exit code.
int RunAsOrdinaryUser(const std::function<int()>& body) {
    // The body's result travels back as an exit code. 90 means the user could not be changed and
    // 99 that the child did not exit by itself, so bodies must return other values.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. _exit skips the exit handlers and test reporting inherited from the parent.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(KeyValueStoreTest, AStoreThatMayNotBeOpenedIsLeftWholeAndNothingIsSaved) {
    const std::string content = R"({"_data": "{\"Level\":9}"})";
    WriteText(file_, content);
    fs::permissions(file_, fs::perms::none);
    // The folder is open to all, so the child could replace the file or create a temporary one;
    // leaving both undone has to be the store's own choice.
    fs::permissions(dir_, fs::perms::all);
    // A failed EXPECT inside the child would be lost with it, so each check has its own exit code.
    const int code = RunAsOrdinaryUser([&] {
        int lines = 0;
        auto sub = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) {
            if (m.type == Engine::LogType::Error) ++lines;
        });
        KeyValueStore store(file_);
        store.SetInt("spins", 1);
        if (store.Save()) return 1;  // must not write over the file
        if (store.Save()) return 2;
        if (lines != 1) return 3;  // said once
        if (!store.SetAsideFile().empty()) return 4;
        return 0;
    });
    ASSERT_NE(code, 90) << "could not drop to an ordinary user";
    EXPECT_EQ(code, 0);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadText(file_), content);
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
    EXPECT_FALSE(fs::exists(dir_ / "store.json.tmp"));
}

TEST_F(KeyValueStoreTest, TheSharedStoreCanBeReachedFromWhatItsLoadReports) {
    Engine::Paths::SetDataDir(dir_);
    // Shared() keeps its instance, so the old one is dropped after the data folder changes and the
    // next call opens the store in dir_.
    KeyValueStore::ResetShared();
    WriteText(file_, "not json");
    // As the game's error report does: a logged error reads the preferences.
    int reached = 0;
    const KeyValueStore* seen = nullptr;
    auto sub = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) {
        if (m.type != Engine::LogType::Error) return;
        ++reached;
        // This runs while the outer Shared() call is still loading. It has to return the instance
        // being loaded; starting a second load from here could report the same file again and call
        // back in without end.
        seen = &KeyValueStore::Shared();
        (void)KeyValueStore::Shared().GetInt("picked_skin", 0);
    });
    KeyValueStore& store = KeyValueStore::Shared();
    sub.Dispose();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(seen, &store);
    EXPECT_EQ(SetAsideFiles(dir_).size(), 1u);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save()) << "the file was set aside once, so the store may write";
}

TEST_F(KeyValueStoreTest, SecondDamagedFileKeepsTheFirstCopy) {
    WriteText(file_, "first");
    { KeyValueStore store(file_); }
    // Building a store is enough to move a damaged file away. The two moves follow closely, so the
    // names must differ after the store.json.broken- prefix for both copies to survive.
    WriteText(file_, "second");
    { KeyValueStore store(file_); }
    std::vector<std::string> contents;
    for (auto& p : SetAsideFiles(dir_)) contents.push_back(ReadText(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(KeyValueStoreTest, RefusesValuesTheFileCannotHold) {
    KeyValueStore store(file_);
    store.SetFloat("f", 1.f);
    store.SetString("s", "ok");
    LogCapture errors;
    store.SetFloat("f", std::nanf(""));
    store.SetFloat("f", INFINITY);
    // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot be its second byte.
    store.SetString("s", "\xc3\x28");  // not UTF-8
    store.SetInt("\xff", 1);
    EXPECT_EQ(errors.lines.size(), 4u);
    EXPECT_EQ(store.Keys().size(), 2u);
    EXPECT_EQ(store.GetFloat("f", 0), 1.f);
    EXPECT_EQ(store.GetString("s"), "ok");
    ASSERT_TRUE(store.Save());
    LogCapture reopenErrors;
    EXPECT_EQ(KeyValueStore(file_).GetFloat("f", 0), 1.f);
    EXPECT_TRUE(reopenErrors.lines.empty());
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedAndKeptPending) {
    const fs::path blocked = dir_ / "blocked";
    WriteText(blocked, "a plain file where the folder should be");
    // With a plain file in the way the folder cannot be made. Setting a value still works in
    // memory; the failure checked here is the one from Save.
    KeyValueStore store(blocked / "store.json");
    store.SetInt("a", 5);
    LogCapture errors;
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find((blocked / "store.json").string()), std::string::npos);
    EXPECT_TRUE(store.IsDirty());

    fs::remove(blocked);
    // The value is still pending, so this Save succeeds without another Set, and it creates the
    // missing folder itself.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(blocked / "store.json").GetInt("a", 0), 5);
}

TEST_F(KeyValueStoreTest, CrashBeforeReplacingKeepsTheOldFile) {
    {
        KeyValueStore store(file_);
        store.SetInt("coins", 100);
        ASSERT_TRUE(store.Save());
    }
    const std::string complete = ReadText(file_);
    // The block runs in a child process that ends inside Save, with the temporary file written and
    // the old one not yet replaced. The hook is set in the child, so the parent's stores are
    // unaffected.
    EXPECT_EXIT(
        {
            KeyValueStore store(file_);
            store.SetInt("coins", 999);
            store.SetString("big", std::string(100000, 'x'));
            KeyValueStore::SetCrashPointForTests([] { ::_exit(3); });
            store.Save();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadText(file_), complete);
    ASSERT_TRUE(fs::exists(file_.string() + ".tmp"));  // the interrupted write

    LogCapture errors;
    // Opening the store deletes the leftover temporary file without taking values from it or
    // logging an error.
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("coins", 0), 100);
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(KeyValueStoreTest, HalfWrittenTemporaryFileIsIgnored) {
    {
        KeyValueStore store(file_);
        store.SetString("k", "v");
        ASSERT_TRUE(store.Save());
    }
    WriteText(file_.string() + ".tmp", R"({"k": "trunc)");
    // The truncated text would not parse; finding v and nothing set aside shows that the temporary
    // file was not taken for the store.
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
}

TEST_F(KeyValueStoreTest, SharedStoreLivesInTheDataFolder) {
    Engine::Paths::SetDataDir(dir_);
    KeyValueStore::ResetShared();
    EXPECT_EQ(KeyValueStore::Shared().File(), dir_ / "store.json");
    KeyValueStore::Shared().SetInt("kept", 1);
    ASSERT_TRUE(KeyValueStore::Shared().Save());
    // This value is set but not saved, so it has to be gone after the reset, while kept comes back
    // from the file.
    KeyValueStore::Shared().SetInt("dropped", 1);
    KeyValueStore::ResetShared();  // closes without writing
    EXPECT_EQ(KeyValueStore::Shared().GetInt("kept", 0), 1);
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("dropped"));
}

}  // namespace
