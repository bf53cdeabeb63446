/*
 * Keeps the process-wide set of service providers in one slot. Local and Install both pass their
 * set through FillMissing, so a set that leaves here has no null member and callers can use one
 * without a check. Get installs a default set on first use. A caller that needs a provider beyond
 * the next Install or Reset must copy its shared_ptr.
 */
#include "engine/services/Services.h"

#include <optional>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/LocalTestAds.h"

namespace Engine {

namespace {

// Never destroyed: providers must not flush files or log while the process tears its statics
// down. The game flushes analytics when it quits; Reset() releases providers normally.
std::optional<ServiceSet>& Slot() {
    static auto* set = new std::optional<ServiceSet>;
    return *set;
}

void FillMissing(ServiceSet& s) {
    // The trio members created here share one new log. If only analytics was supplied, the other
    // two still share theirs, apart from the supplied one.
    if (!s.analytics || !s.eventLog || !s.attribution) {
        auto log = std::make_shared<AnalyticsLog>();
        if (!s.analytics) s.analytics = std::make_shared<LocalAnalytics>(log);
        if (!s.eventLog) s.eventLog = std::make_shared<LocalEventLog>(log);
        if (!s.attribution) s.attribution = std::make_shared<LocalAttribution>(log);
    }
    if (!s.remoteConfig) s.remoteConfig = std::make_shared<LocalRemoteConfig>();
    if (!s.ads)
        s.ads = std::make_shared<LocalTestAds>(std::make_shared<HeadlessAdPresenter>(HeadlessAdPresenter::Mode::Auto));
    if (!s.network) s.network = std::make_shared<LocalNetwork>(true);
    if (!s.review) s.review = std::make_shared<LocalReview>();
    if (!s.urls) s.urls = std::make_shared<LoggingUrlOpener>();
    if (!s.appEvents) s.appEvents = std::make_shared<LocalAppEvents>();
}

}  // namespace

ServiceSet Services::Local(std::shared_ptr<IAdPresenter> adPresenter) {
    ServiceSet s;
    if (adPresenter) s.ads = std::make_shared<LocalTestAds>(std::move(adPresenter));
    FillMissing(s);
    return s;
}

void Services::Install(ServiceSet set) {
    FillMissing(set);
    Slot() = std::move(set);
}

const ServiceSet& Services::Get() {
    if (!Slot()) Install({});
    return *Slot();
}

void Services::Reset() {
    // Clearing first drops the slot's hold on the old providers before their replacements are
    // built.
    Slot().reset();
    Install({});
}

}  // namespace Engine
