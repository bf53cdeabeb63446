// Local remote configuration: optional file, asynchronous answers, typed reads.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/services/LocalRemoteConfig.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Engine;

// Drives the file-backed configuration through its two steps: Fetch reads remote_config.json from
// the data folder, and Activate makes the fetched values visible to the getters. Both answer
// through callbacks on a later frame, so a test has to run a frame between a call and its check.
// The getters convert a value to the requested type and use the caller's default when it is
// absent.
class RemoteConfigTest : public TestSupport::FreshRuntime {
protected:
    // Fetches and activates, running frames until both answered.
    TaskStatus FetchAndActivate(LocalRemoteConfig& rc) {
        std::optional<TaskStatus> task;
        rc.Fetch(0, [&](TaskStatus s) { task = s; });
        runtime().RunFrames(1);
        EXPECT_TRUE(task.has_value());
        bool activated = false;
        // Activation is asked for even after a failed fetch, which lets tests check that it then
        // leaves the active values alone. Its own result is ignored; only the answer matters.
        rc.Activate([&](bool) { activated = true; });
        runtime().RunFrames(1);
        EXPECT_TRUE(activated);
        // Canceled stands for a fetch that never answered, a status no caller here expects.
        return task.value_or(TaskStatus::Canceled);
    }
    // Gives each test its own data folder, which has no configuration file until the test writes
    // one.
    TestSupport::TempDataDir data_;
};

TEST_F(RemoteConfigTest, AnswersComeOnALaterFrameNotDuringTheCall) {
    LocalRemoteConfig rc;
    bool checked = false, fetched = false;
    rc.CheckDependencies([&](DependencyStatus s) {
        checked = true;
        EXPECT_EQ(s, DependencyStatus::Available);
    });
    rc.Fetch(0, [&](TaskStatus) { fetched = true; });
    EXPECT_FALSE(checked);
    EXPECT_FALSE(fetched);
    // The status changes during the call itself, although the callback waits for a frame.
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Pending);
    runtime().RunFrames(1);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(fetched);
}

TEST_F(RemoteConfigTest, AnswersArriveWhileTheGameClockIsStopped) {
    // Delivery must depend on frames, not on scaled time, or a paused game would never get its
    // answer.
    Time::SetTimeScale(0);
    LocalRemoteConfig rc;
    bool fetched = false;
    rc.Fetch(0, [&](TaskStatus) { fetched = true; });
    runtime().RunFrames(1);
    EXPECT_TRUE(fetched);
}

TEST_F(RemoteConfigTest, AMissingFileIsASuccessfulFetchOfNoValues) {
    LocalRemoteConfig rc;
    TestSupport::LogLines errors(LogType::Error);
    EXPECT_EQ(FetchAndActivate(rc), TaskStatus::RanToCompletion);
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Success);
    EXPECT_FALSE(rc.GetValue("inter_interval").has_value());
    EXPECT_EQ(rc.GetInt("inter_interval", 30), 30);
    // The file is optional, so its absence must not be logged as an error.
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(RemoteConfigTest, ValuesReadAsTextAndConvertOnRequest) {
    // In the raw string "a\\nb" is a JSON-escaped backslash followed by n, so the value has four
    // characters and no line break. Numbers and booleans are written without quotes to check that
    // they can be read as text too.
    data_.Write("remote_config.json", R"({"is_xmas":"1","inter_interval":"45","ratio":0.75,"flag":true,
                                         "count":12,"msg":"a\\nb","blank":null})");
    LocalRemoteConfig rc;
    FetchAndActivate(rc);
    EXPECT_EQ(rc.GetString("is_xmas"), "1");
    EXPECT_TRUE(rc.GetBool("is_xmas"));
    EXPECT_EQ(rc.GetInt("inter_interval"), 45);
    EXPECT_EQ(rc.GetString("count"), "12");
    EXPECT_EQ(rc.GetInt("count"), 12);
    EXPECT_DOUBLE_EQ(rc.GetDouble("ratio"), 0.75);
    EXPECT_EQ(rc.GetString("flag"), "true");
    EXPECT_TRUE(rc.GetBool("flag"));
    EXPECT_EQ(rc.GetString("msg"), "a\\nb");  // the backslash pair arrives as written
    // A null value counts as present but empty, so the default "x" is not used; the absent key
    // below does get it.
    EXPECT_EQ(rc.GetString("blank", "x"), "");
    EXPECT_EQ(rc.GetString("absent", "x"), "x");
}

TEST_F(RemoteConfigTest, FetchedValuesApplyOnlyAfterActivation) {
    data_.Write("remote_config.json", R"({"inter_interval":"45"})");
    LocalRemoteConfig rc;
    // A null callback is allowed when the caller does not need the answer.
    rc.Fetch(0, nullptr);
    runtime().RunFrames(1);
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Success);
    // The value has been read but not activated, so the getters do not see it yet.
    EXPECT_FALSE(rc.GetValue("inter_interval").has_value());
    rc.Activate(nullptr);
    runtime().RunFrames(1);
    EXPECT_EQ(rc.GetInt("inter_interval"), 45);
}

TEST_F(RemoteConfigTest, AMalformedFileIsALoggedFailedFetchThatKeepsTheActiveValues) {
    data_.Write("remote_config.json", R"({"inter_interval":"45"})");
    LocalRemoteConfig rc;
    FetchAndActivate(rc);
    ASSERT_EQ(rc.GetInt("inter_interval"), 45);

    // A cut-off object, an array, an empty file and a plain string: valid JSON is not enough, the
    // root has to be an object.
    for (const char* bad : {R"({"inter_interval": )", R"(["inter_interval", 60])", "", "\"text\""}) {
        SCOPED_TRACE(bad);
        data_.Write("remote_config.json", bad);
        // Created anew for each case, so the count of one below belongs to this case alone.
        TestSupport::LogLines errors(LogType::Error);
        // The task and the fetch are judged separately: the task ran to completion, while the
        // fetch status tells that the content was unusable.
        EXPECT_EQ(FetchAndActivate(rc), TaskStatus::RanToCompletion);
        EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Failure);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_TRUE(errors.Contains((data_ / "remote_config.json").string()));
        EXPECT_EQ(rc.GetInt("inter_interval"), 45);
    }
}

TEST_F(RemoteConfigTest, AFaultedFetchTaskReadsNothing) {
    // The file is valid, so finding no value afterwards shows that the faulted task did not load
    // it.
    data_.Write("remote_config.json", R"({"inter_interval":"45"})");
    LocalRemoteConfig rc;
    rc.SetFetchTaskStatus(TaskStatus::Faulted);
    EXPECT_EQ(FetchAndActivate(rc), TaskStatus::Faulted);
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_FALSE(rc.GetValue("inter_interval").has_value());
}

TEST_F(RemoteConfigTest, DependencyStatusIsSettable) {
    LocalRemoteConfig rc;
    rc.SetDependencyStatus(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> got;
    rc.CheckDependencies([&](DependencyStatus s) { got = s; });
    runtime().RunFrames(1);
    EXPECT_EQ(got, DependencyStatus::UnavailableMissing);
}

TEST_F(RemoteConfigTest, AnswersForAProviderThatIsGoneAreDropped) {
    bool called = false;
    {
        LocalRemoteConfig rc;
        // The provider is destroyed before any frame runs. Its pending answer must go with it,
        // since it would otherwise reach an object that no longer exists.
        rc.Fetch(0, [&](TaskStatus) { called = true; });
    }
    runtime().RunFrames(2);
    EXPECT_FALSE(called);
}

struct IntRow {
    const char* text;
    std::optional<int64_t> value;
};

TEST(RemoteConfigParse, WholeIntegers) {
    // Spaces around the number and a leading plus are accepted, but the whole text has to be an
    // integer. The last row exceeds the int64 range of about 9.2e18 and gives no value instead of
    // a clamped one.
    const IntRow rows[] = {{"45", 45},
                           {" 45 ", 45},
                           {"-3", -3},
                           {"+7", 7},
                           {"", std::nullopt},
                           {"4x", std::nullopt},
                           {"4.5", std::nullopt},
                           {"x", std::nullopt},
                           {"99999999999999999999", std::nullopt}};
    for (const auto& r : rows) EXPECT_EQ(ParseWholeInt(r.text), r.value) << '"' << r.text << '"';
}

struct BoolRow {
    const char* text;
    bool expected;
};

TEST(RemoteConfigParse, BooleansAcceptTheUsualSpellings) {
    TestSupport::TempDataDir data;
    const BoolRow rows[] = {{"1", true},   {"true", true}, {"TRUE", true},   {"yes", true},
                            {"on", true},  {"0", false},   {"false", false}, {"", false},
                            {"no", false}, {"off", false}, {"maybe", true}};  // not a boolean: the default (true here)
    // Builds one object with a key per row, {"k0":"1","k1":"true",...}, with a comma before each
    // entry but the first.
    std::string json = "{";
    for (size_t i = 0; i < std::size(rows); ++i)
        json += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":\"" + rows[i].text + "\"";
    json += "}";
    data.Write("remote_config.json", json);
    // This test has no runtime fixture, so it resets the runtime itself before and after.
    Runtime::Reset();
    LocalRemoteConfig rc;
    rc.Fetch(0, nullptr);
    Runtime::Instance().RunFrames(1);
    rc.Activate(nullptr);
    Runtime::Instance().RunFrames(1);
    // The default passed is true, so each false must come from the text itself. An empty text
    // reads as false, while "maybe" is not recognised and falls back to the default.
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rc.GetBool("k" + std::to_string(i), true), rows[i].expected) << '"' << rows[i].text << '"';
    Runtime::Reset();
}

}  // namespace
