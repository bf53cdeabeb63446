// Local analytics: the JSON-lines record, its buffering, sources and failure handling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/DateTime.h"
#include "engine/services/LocalAnalytics.h"
#include "tests/support/ServiceSandbox.h"

namespace {

using namespace Engine;
using TestSupport::OJson;
using TestSupport::ReadAnalyticsLines;

// Drives the analytics providers against real files in a temporary data folder and reads the
// written lines back. Events pass from a provider into a shared AnalyticsLog, which holds them in
// memory until a flush, a set number of events or its own destruction writes one JSON object per
// line. A test therefore has to cause a write before it reads the file, and Pending() tells what
// is still in memory. The failure tests check that events which could not be written stay
// buffered, in order, for a later flush.
class AnalyticsTest : public ::testing::Test {
protected:
    // Must stay the same name as the log's default file, because tests that build AnalyticsLog
    // without a path read its output through this.
    std::filesystem::path File() const { return dir_ / "analytics.jsonl"; }
    // Returns the raw text so that a search covers the whole record, not just parsed fields. A
    // file that cannot be opened gives an empty string, so a test that looks for absent text must
    // also check that lines were written.
    std::string FileText() const {
        std::ifstream in(File());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TestSupport::TempDataDir data_;
    // Initialised from data_, so it must be declared after it. It keeps naming this folder even
    // when a test makes a second TempDataDir the current one.
    std::filesystem::path dir_ = data_.Dir();
};

TEST_F(AnalyticsTest, EventsAreWrittenAsParseableLinesWithOrderedParamsAndUtcTime) {
    auto log = std::make_shared<AnalyticsLog>(File());
    LocalAnalytics analytics(log);
    analytics.ReportEvent("first_move");
    analytics.ReportEvent("level_finish", R"({"level_number":12,"level_count":3,"result":0,"time":35})");
    analytics.Flush();

    auto lines = ReadAnalyticsLines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first_move");
    // An event reported without parameters still has the "params" key in effect as JSON null, not
    // as an empty object.
    EXPECT_TRUE(lines[0]["params"].is_null());
    EXPECT_EQ(lines[0]["source"], "analytics");
    EXPECT_EQ(lines[1]["event"], "level_finish");
    // The order is part of the check: "level_number" comes before "level_count" here, which a
    // container sorted by name would turn round.
    EXPECT_EQ(TestSupport::ParamNames(lines[1]),
              (std::vector<std::string>{"level_number", "level_count", "result", "time"}));
    EXPECT_EQ(lines[1]["params"]["level_number"], 12);
    EXPECT_EQ(lines[1]["params"]["time"], 35);
    for (const auto& l : lines) {
        auto t = DateTime::ParseRoundTrip(l["time"].get<std::string>());
        ASSERT_TRUE(t.has_value()) << l["time"];
        // The absolute difference allows a minute either way, enough for a slow run but not for a
        // local time written as UTC.
        EXPECT_LT(std::abs(DateTime::SecondsBetween(*t, DateTime::UtcNow())), 60.0);
        // ParseRoundTrip also accepts offsets and texts without a zone, so the UTC mark needs its
        // own check.
        EXPECT_EQ(l["time"].get<std::string>().back(), 'Z');
    }
}

TEST_F(AnalyticsTest, LinesAreBufferedUntilFlushOrEveryNEvents) {
    auto log = std::make_shared<AnalyticsLog>(File());
    log->SetFlushEvery(3);
    LocalAnalytics analytics(log);
    analytics.ReportEvent("a");
    analytics.ReportEvent("b");
    // Neither building the log nor buffering creates the file; it first appears with the first
    // write.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(log->Pending(), 2u);
    analytics.ReportEvent("c");  // the third event writes all three
    EXPECT_EQ(ReadAnalyticsLines(File()).size(), 3u);
    EXPECT_EQ(log->Pending(), 0u);
    // Starts a new batch: the count begins again after a write, so the file stays at three lines
    // and one event waits for the explicit flush.
    analytics.ReportEvent("d");
    EXPECT_EQ(ReadAnalyticsLines(File()).size(), 3u);
    analytics.Flush();
    EXPECT_EQ(ReadAnalyticsLines(File()).size(), 4u);
}

TEST_F(AnalyticsTest, DestroyingTheLogWritesWhatIsBuffered) {
    {
        auto log = std::make_shared<AnalyticsLog>(File());
        // No flush is called. The temporary provider ends with this statement and the log with the
        // block, so only destruction can have written the line.
        LocalAnalytics(log).ReportEvent("roulette_spin");
    }
    auto lines = ReadAnalyticsLines(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "roulette_spin");
}

TEST_F(AnalyticsTest, TheThreeProvidersShareOneLogMarkedBySource) {
    auto log = std::make_shared<AnalyticsLog>(File());
    LocalAnalytics analytics(log);
    LocalEventLog events(log);
    LocalAttribution attribution(log);
    analytics.ReportEvent("main_screen", R"({"button":"button_play"})");
    events.LogEvent("level_start", "level_id", 7);
    // The value types are spelled out because they reach the file: 0.25 is stored as a
    // floating-point number and int64_t(2) has to stay an integer, which is checked below.
    events.LogEvent("ad_impression", {{"ad_platform", std::string("p")}, {"value", 0.25}, {"count", int64_t(2)}});
    attribution.TrackAdRevenue({"p", 0.25, "USD", "LocalTest", "0000000000000002", ""});
    // One flush on the log writes the events of all three providers, in the order in which they
    // were logged, so the line indexes below follow the calls above.
    log->Flush();

    auto lines = ReadAnalyticsLines(File());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["source"], "analytics");
    EXPECT_EQ(lines[1]["source"], "event_log");
    EXPECT_EQ(lines[1]["params"]["level_id"], 7);
    EXPECT_EQ(TestSupport::ParamNames(lines[2]), (std::vector<std::string>{"ad_platform", "value", "count"}));
    EXPECT_DOUBLE_EQ(lines[2]["params"]["value"].get<double>(), 0.25);
    EXPECT_TRUE(lines[2]["params"]["count"].is_number_integer());
    EXPECT_EQ(lines[3]["source"], "attribution");
    EXPECT_EQ(lines[3]["event"], "ad_revenue");
    EXPECT_EQ(lines[3]["params"]["currency"], "USD");
    EXPECT_EQ(lines[3]["params"]["ad_unit"], "0000000000000002");
}

TEST_F(AnalyticsTest, ActivationIsRecordedWithoutTheKey) {
    auto log = std::make_shared<AnalyticsLog>(File());
    LocalAnalytics analytics(log);
    AnalyticsConfig config;
    config.apiKey = "6f1c2a9e-0000-4a4a-9b9b-123456789abc";
    config.handleFirstActivationAsUpdate = true;
    // Has to exist before Activate() so that it catches what activation logs; the key must be
    // absent from the log messages as well as from the file.
    TestSupport::LogLines infos(LogType::Info);
    analytics.Activate(config);
    analytics.Flush();
    EXPECT_TRUE(analytics.IsActivated());
    EXPECT_EQ(FileText().find(config.apiKey), std::string::npos);
    for (const auto& l : infos.lines) EXPECT_EQ(l.find(config.apiKey), std::string::npos);
    auto lines = ReadAnalyticsLines(File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "activate");
    // The config above sets no timeout, so 300 is the default value; location tracking is likewise
    // false by default.
    EXPECT_EQ(lines[0]["params"]["session_timeout"], 300);
    EXPECT_EQ(lines[0]["params"]["first_activation_as_update"], true);
    EXPECT_EQ(lines[0]["params"]["location_tracking"], false);
}

TEST_F(AnalyticsTest, ParametersThatAreNotAnObjectAreKeptAsText) {
    auto log = std::make_shared<AnalyticsLog>(File());
    LocalAnalytics analytics(log);
    analytics.ReportEvent("odd", "{not json");
    analytics.Flush();
    auto lines = ReadAnalyticsLines(File());
    ASSERT_EQ(lines.size(), 1u);
    // Text that does not parse is stored as a JSON string, so the event and its parameters are
    // kept instead of being dropped.
    EXPECT_EQ(lines[0]["params"], "{not json");
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndTheEventsWaitForTheNextFlush) {
    const auto missingDir = dir_ / "not-yet";
    // The parent folder does not exist and the log does not create it, which is what makes each
    // flush fail until the folder is made below.
    auto log = std::make_shared<AnalyticsLog>(missingDir / "analytics.jsonl");
    LocalAnalytics analytics(log);
    TestSupport::LogLines warnings(LogType::Warning);
    analytics.ReportEvent("a");
    EXPECT_NO_THROW(analytics.Flush());
    analytics.ReportEvent("b");
    EXPECT_NO_THROW(analytics.Flush());
    EXPECT_FALSE(log->Flush());
    // Three flushes have failed by now, but only the first one warned, so a lasting fault does not
    // flood the log.
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("analytics.jsonl"), std::string::npos);
    EXPECT_EQ(log->Pending(), 2u);

    std::filesystem::create_directories(missingDir);
    // The same log object recovers without being rebuilt: both waiting events are written, oldest
    // first.
    EXPECT_TRUE(log->Flush());
    auto lines = ReadAnalyticsLines(missingDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "a");
    EXPECT_EQ(lines[1]["event"], "b");
}

TEST_F(AnalyticsTest, TheDefaultFileIsInTheDataFolder) {
    {
        auto log = std::make_shared<AnalyticsLog>();
        EXPECT_EQ(log->File(), dir_ / "analytics.jsonl");
        LocalAnalytics(log).ReportEvent("x");
    }
    EXPECT_EQ(ReadAnalyticsLines(File()).size(), 1u);
}

}  // namespace

namespace {

TEST_F(AnalyticsTest, ALinkedLogIsNeverAppendedThrough) {
    const std::filesystem::path target = dir_ / "elsewhere.txt";
    std::ofstream(target) << "someone else's file\n";
    // The log's own path is now a link to a file that already has content, so anything appended
    // through it would show in the final comparison.
    std::filesystem::create_symlink(target, File());
    TestSupport::LogLines warnings(Engine::LogType::Warning);
    auto log = std::make_shared<AnalyticsLog>(File());
    log->Append("analytics", "first_move", nullptr);
    EXPECT_FALSE(log->Flush());
    EXPECT_EQ(log->Pending(), 1u) << "kept for a later try";
    std::ifstream in(target);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "someone else's file\n");
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(AnalyticsTest, EventsGoToTheDataFolderTheyWereLoggedIn) {
    AnalyticsLog log;  // the default file in the data folder
    log.Append("analytics", "in_first", nullptr);
    // Becomes the current data folder when constructed. "also_first" is logged after this, but
    // "in_first" is still waiting, and both land in the first folder.
    TestSupport::TempDataDir second;  // the data folder changes before the flush
    log.Append("analytics", "also_first", nullptr);
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(ReadAnalyticsLines(File()).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(second / "analytics.jsonl"));
    // The buffer is empty after the successful flush, so this event starts afresh and goes to the
    // folder that is current now.
    log.Append("analytics", "in_second", nullptr);
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(ReadAnalyticsLines(second / "analytics.jsonl").size(), 1u);
}

}  // namespace
