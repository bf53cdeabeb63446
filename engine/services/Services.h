#pragma once
// The one place that chooses the providers of the outside services. Until something else is
// installed, Get() hands out local providers (files in the data folder, test ads, online).
// Tests and the app install their own set; members left empty are filled with local ones.
#include <memory>

#include "engine/services/AdService.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppEvents.h"
#include "engine/services/Network.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/Review.h"
#include "engine/services/Url.h"

namespace Engine {

struct ServiceSet {
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<IEventLog> eventLog;
    std::shared_ptr<IAdAttribution> attribution;
    std::shared_ptr<IRemoteConfig> remoteConfig;
    std::shared_ptr<IAdMediation> ads;
    std::shared_ptr<INetwork> network;
    std::shared_ptr<IReview> review;
    std::shared_ptr<IUrlOpener> urls;
    std::shared_ptr<IAppEvents> appEvents;
};

class Services {
public:
    // Local providers: the analytics trio sharing one analytics.jsonl, remote configuration
    // from remote_config.json, test ads shown by `adPresenter` (a headless one that plays each
    // ad to its end on real time when none is given), online, a logging review and URL opener.
    static ServiceSet Local(std::shared_ptr<class IAdPresenter> adPresenter = nullptr);
    static void Install(ServiceSet set);
    static const ServiceSet& Get();
    // Back to a fresh local set (the old providers are released, flushing what they buffer).
    static void Reset();
};

}  // namespace Engine
