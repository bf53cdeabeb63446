// Small application services: URL escaping and mail links, time texts, reachability, review,
// app events and the choice of providers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/services/AppEvents.h"
#include "engine/services/DateTime.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/LocalTestAds.h"
#include "engine/services/Network.h"
#include "engine/services/Platform.h"
#include "engine/services/Review.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Engine;
using namespace std::chrono;

// Checks the small platform services: text conversions by tables of input and expected output, and
// asynchronous services by running frames until their callbacks arrive. Some tests change state
// shared by the whole process, namely the time zone, the pinned clock and the installed services.
// They put it back at the end, because later tests in the same run would otherwise inherit it.
struct EscapeRow {
    const char* text;
    const char* escaped;
};

TEST(UrlTest, EscapingTable) {
    // Letters, digits and "-._~" pass through; other characters are escaped byte by byte as % and
    // two upper-case hex digits. A Chinese character takes three bytes in UTF-8 and so becomes
    // three escapes.
    const EscapeRow rows[] = {
        {"", ""},
        {"Brawlick Error Report", "Brawlick%20Error%20Report"},
        {"a+b", "a%2Bb"},  // a plus stays escaped: it never reads back as a space
        {"AZaz09-._~", "AZaz09-._~"},
        {"&=?#/%", "%26%3D%3F%23%2F%25"},
        {"line1\nline2", "line1%0Aline2"},
        {"(at x) 'q' \"d\"", "%28at%20x%29%20%27q%27%20%22d%22"},
        {"错误", "%E9%94%99%E8%AF%AF"},
        {"\x7f\x01", "%7F%01"},
    };
    for (const auto& r : rows) EXPECT_EQ(EscapeUrl(r.text), r.escaped) << '"' << r.text << '"';
}

TEST(UrlTest, MailLinkEscapesSubjectAndBodyButNotTheAddress) {
    // The "@" of the address stays as it is, while in the body " + " becomes "%20%2B%20" and the
    // newline "%0A".
    EXPECT_EQ(MailLink("support@example.org", "Brawlick Error Report", "x + y\nVersion: 0.1.0"),
              "mailto:support@example.org?subject=Brawlick%20Error%20Report&body=x%20%2B%20y%0AVersion%3A%200.1.0");
}

TEST(UrlTest, OpenUrlGoesThroughTheInstalledOpener) {
    // Kept in a local pointer so the test can still inspect what was opened after handing it to
    // the service set.
    auto opener = std::make_shared<LoggingUrlOpener>();
    ServiceSet set;
    set.urls = opener;
    Services::Install(set);
    EXPECT_TRUE(OpenUrl("https://example.org/privacy"));
    // An empty address is refused and leaves no entry, so the list below still holds one.
    EXPECT_FALSE(OpenUrl(""));
    ASSERT_EQ(opener->Opened().size(), 1u);
    EXPECT_EQ(opener->Opened()[0], "https://example.org/privacy");
    // Takes the test's opener out again so that later tests get the defaults.
    Services::Reset();
}

// Builds a UTC time from calendar parts. Ten million ticks make a second, so ticks = 5000000 adds
// half a second.
DateTime::TimePoint At(int y, int mo, int d, int h, int mi, int s, int64_t ticks = 0) {
    return time_point_cast<DateTime::Ticks>(sys_days{year{y} / mo / d}) + hours{h} + minutes{mi} + seconds{s} +
           DateTime::Ticks{ticks};
}

struct RoundTripRow {
    DateTime::TimePoint t;
    const char* text;
};

TEST(DateTimeTest, RoundTripFormatTable) {
    // The rows cover a leap day, the largest fraction and a time before 1970. The last one lies
    // half a second before the epoch, so its count is negative: splitting it must round down, as
    // rounding towards zero would give 1970-01-01T00:00:00.
    const RoundTripRow rows[] = {
        {At(2024, 1, 31, 12, 34, 56, 1234567), "2024-01-31T12:34:56.1234567Z"},
        {At(1970, 1, 1, 0, 0, 0), "1970-01-01T00:00:00.0000000Z"},
        {At(2000, 2, 29, 23, 59, 59, 9999999), "2000-02-29T23:59:59.9999999Z"},
        {At(1969, 12, 31, 23, 59, 59, 5000000), "1969-12-31T23:59:59.5000000Z"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DateTime::FormatRoundTrip(r.t), r.text);
        auto back = DateTime::ParseRoundTrip(r.text);
        ASSERT_TRUE(back.has_value()) << r.text;
        EXPECT_EQ(*back, r.t) << r.text;
    }
    const auto now = DateTime::UtcNow();
    // The current time has to survive with every tick, so the text may not lose any digits of the
    // fraction.
    EXPECT_EQ(DateTime::ParseRoundTrip(DateTime::FormatRoundTrip(now)), now);
}

TEST(DateTimeTest, ParsingAcceptsShorterFractionsAndOffsets) {
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-01-31T12:34:56Z"), At(2024, 1, 31, 12, 34, 56));
    // Fraction digits count from the left: ".5" is 5000000 ticks, not 5.
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-01-31T12:34:56.5Z"), At(2024, 1, 31, 12, 34, 56, 5000000));
    // A text without a zone is read as UTC, not as local time.
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-01-31T12:34:56"), At(2024, 1, 31, 12, 34, 56));
    // The offset is subtracted to reach UTC: 14:34 at +02:00 is 12:34, and below 07:04 at -05:30
    // is also 12:34.
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-01-31T14:34:56.0000000+02:00"), At(2024, 1, 31, 12, 34, 56));
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-01-31T07:04:56-05:30"), At(2024, 1, 31, 12, 34, 56));
}

TEST(DateTimeTest, ParsingRefusesWhatIsNotATime) {
    // Impossible dates are refused instead of being carried over into the next month. The format
    // is strict too: a "T" between date and time, one to seven digits after a point, two-digit
    // offset hours and nothing after the zone.
    for (const char* bad : {"", "yesterday", "2024-02-30T00:00:00Z", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z",
                            "2024-01-31T24:00:00Z", "2024-01-31T12:60:00Z", "2024-01-31 12:34:56Z",
                            "2024-01-31T12:34:56.Z", "2024-01-31T12:34:56.12345678Z", "2024-01-31T12:34:56Zjunk",
                            "2024-01-31T12:34:56+2:00", "31.01.2024 12:34:56"})
        EXPECT_FALSE(DateTime::ParseRoundTrip(bad).has_value()) << bad;
}

// Runs the body with the local zone set to `tz`, then puts the old zone back.
template <class F>
void InZone(const char* tz, F&& body) {
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again; it is needed after each change, including the restore.
    tzset();
    body();
    // An unset variable is not the same as an empty one, so it is removed again instead of being
    // set to "".
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(DateTimeTest, LocalTextRoundTripsInTheLocalZone) {
    // A POSIX zone rule counts westwards, so -1 means one hour ahead of UTC. Summer time runs from
    // the last Sunday of March to the last Sunday of October. Written out like this, the rule
    // needs no zone database.
    InZone("CET-1CEST,M3.5.0,M10.5.0/3", [] {
        // The 0.7 s are cut off, not rounded, so the seconds stay at 56.
        EXPECT_EQ(DateTime::FormatLocal(At(2024, 1, 31, 12, 34, 56, 7000000)), "2024-01-31 13:34:56");  // winter +1
        EXPECT_EQ(DateTime::FormatLocal(At(2024, 7, 1, 12, 0, 0)), "2024-07-01 14:00:00");              // summer +2
        EXPECT_EQ(DateTime::ParseLocal("2024-01-31 13:34:56"), At(2024, 1, 31, 12, 34, 56));
        EXPECT_EQ(DateTime::ParseLocal("2024-07-01 14:00:00"), At(2024, 7, 1, 12, 0, 0));
        // The local text holds whole seconds only, so the fraction is removed first or the
        // comparison would fail.
        const auto now = floor<seconds>(DateTime::UtcNow());
        EXPECT_EQ(DateTime::ParseLocal(DateTime::FormatLocal(now)), now);
    });
    for (const char* bad : {"", "2024-01-31T13:34:56", "2024-02-30 10:00:00", "2024-01-31 13:34", "1/31/2024 1:34 PM"})
        EXPECT_FALSE(DateTime::ParseLocal(bad).has_value()) << bad;
}

TEST(DateTimeTest, NowCanBePinnedAndAdvancedForTests) {
    const auto t = At(2025, 3, 1, 10, 20, 30);
    DateTime::PinNowForTests(t);
    EXPECT_EQ(DateTime::UtcNow(), t);
    // Moves the pinned clock without waiting; 25 hours is 90000 seconds and also crosses midnight.
    DateTime::AdvancePinnedNow(hours{25});
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(t, DateTime::UtcNow()), 25 * 3600.0);
    // The pin is global, so leaving it would freeze the clock for later tests.
    DateTime::UnpinNow();
    EXPECT_GT(DateTime::UtcNow(), At(2025, 1, 1, 0, 0, 0));
}

TEST(PlatformTest, Facts) {
    EXPECT_FALSE(Platform::IsEditor());
    EXPECT_FALSE(Platform::Name().empty());
    EXPECT_EQ(Platform::Version(), BRAWLICK_VERSION);
    EXPECT_FALSE(Platform::IsIOS());
}

TEST(NetworkTest, OnlineByDefaultAndSettable) {
    LocalNetwork net;
    EXPECT_TRUE(net.HasInternet());
    net.SetOnline(false);
    EXPECT_FALSE(net.HasInternet());
}

// These services answer from the frame loop, so their tests need a runtime whose frames they can
// run.
class AsyncServicesTest : public TestSupport::FreshRuntime {};

TEST_F(AsyncServicesTest, ReviewRequestThenLaunchSucceedOnLaterFrames) {
    LocalReview review;
    // Empty means not answered yet, which has to be told apart from an answer of
    // ReviewError::None.
    std::optional<ReviewError> requested, launched;
    ReviewFlow flow;
    review.RequestReviewFlow([&](ReviewError e, ReviewFlow f) {
        requested = e;
        flow = f;
    });
    EXPECT_FALSE(requested.has_value());
    runtime().RunFrames(1);
    ASSERT_EQ(requested, ReviewError::None);
    // The launch needs the flow handed over by the request, so it can only start after the first
    // answer has arrived.
    review.LaunchReviewFlow(flow, [&](ReviewError e) { launched = e; });
    runtime().RunFrames(1);
    EXPECT_EQ(launched, ReviewError::None);
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_EQ(review.Launches(), 1);
}

TEST_F(AsyncServicesTest, ReviewErrorsAreReportedWithTheirCode) {
    LocalReview review;
    review.SetRequestError(ReviewError::PlayStoreNotFound);
    std::optional<ReviewError> requested, launched;
    ReviewFlow flow;
    review.RequestReviewFlow([&](ReviewError e, ReviewFlow f) {
        requested = e;
        flow = f;
    });
    runtime().RunFrames(1);
    EXPECT_EQ(requested, ReviewError::PlayStoreNotFound);
    // Launching a flow that was never granted fails.
    review.LaunchReviewFlow(flow, [&](ReviewError e) { launched = e; });
    runtime().RunFrames(1);
    EXPECT_EQ(launched, ReviewError::InvalidRequest);

    // The request has to succeed again to grant a flow; only then can the launch error be the one
    // that is reported.
    review.SetRequestError(ReviewError::None);
    review.SetLaunchError(ReviewError::InternalError);
    review.RequestReviewFlow([&](ReviewError, ReviewFlow f) { flow = f; });
    runtime().RunFrames(1);
    review.LaunchReviewFlow(flow, [&](ReviewError e) { launched = e; });
    runtime().RunFrames(1);
    EXPECT_EQ(launched, ReviewError::InternalError);
    EXPECT_STREQ(ReviewErrorName(ReviewError::InternalError), "InternalError");
}

TEST_F(AsyncServicesTest, AppEventsInitialiseOnALaterFrame) {
    LocalAppEvents events;
    bool done = false;
    events.Init([&] { done = true; });
    EXPECT_FALSE(events.IsInitialized());
    runtime().RunFrames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(events.IsInitialized());
    events.ActivateApp();
    EXPECT_EQ(events.Activations(), 1);
}

TEST(ServicesTest, DefaultsAreLocalAndInstallFillsWhatIsLeftOut) {
    Services::Reset();
    const ServiceSet& defaults = Services::Get();
    // A dynamic_cast gives null for any other type, so these lines check which implementation is
    // installed, not just that there is one.
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(defaults.analytics.get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalEventLog*>(defaults.eventLog.get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAttribution*>(defaults.attribution.get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalRemoteConfig*>(defaults.remoteConfig.get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalTestAds*>(defaults.ads.get()), nullptr);
    EXPECT_NE(dynamic_cast<LoggingUrlOpener*>(defaults.urls.get()), nullptr);
    EXPECT_TRUE(defaults.network->HasInternet());

    auto offline = std::make_shared<LocalNetwork>(false);
    // Only the network is set; Install fills the empty members, so callers need no null checks for
    // them.
    ServiceSet set;
    set.network = offline;
    Services::Install(set);
    EXPECT_EQ(Services::Get().network, offline);
    EXPECT_FALSE(Services::Get().network->HasInternet());
    EXPECT_NE(Services::Get().analytics, nullptr);
    EXPECT_NE(Services::Get().review, nullptr);
    EXPECT_NE(Services::Get().appEvents, nullptr);

    Services::Reset();
    EXPECT_TRUE(Services::Get().network->HasInternet());
}

}  // namespace
