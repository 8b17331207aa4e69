#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/platform/services/ServiceEventLog.h"
#include "engine/platform/services/ServiceSettings.h"
#include "engine/platform/services/StandInAnalytics.h"
#include "engine/platform/services/StandInAttribution.h"
#include "engine/platform/services/StandInPublisher.h"
#include "engine/platform/services/StandInSocialNetwork.h"

namespace engine {

class Runtime;

// The outside services of a run: analytics, the publisher's, attribution and the social network,
// here their stand-ins writing to one events log. At the start of every frame the social network's
// clock moves on (unscaled frame time); at the end of every frame the log is flushed. Game code
// reaches them through Current(); without services installed there is none.
class OutsideServices : public RuntimeSystem {
public:
    explicit OutsideServices(const ServiceSettings& settings);
    ~OutsideServices() override;
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    static OutsideServices& Install(Runtime& runtime, const ServiceSettings& settings);
    // The services of the running game (the last installed and not shut down), or null.
    static OutsideServices* Current() { return current_; }

    AnalyticsService& Analytics() { return analytics_; }
    PublisherService& Publisher() { return publisher_; }
    AttributionService& Attribution() { return attribution_; }
    SocialNetworkService& SocialNetwork() { return social_; }
    ServiceEventLog& Events() { return log_; }

    void BeginFrame() override;
    void EndFrame() override;
    void Shutdown() override;

private:
    void OpenEvents(const std::string& events);

    ServiceEventLog log_;
    StandInAnalytics analytics_{log_};
    StandInPublisher publisher_{log_};
    StandInAttribution attribution_{log_};
    StandInSocialNetwork social_;
    OutsideServices* previous_ = nullptr;
    bool shutDown_ = false;
    static inline OutsideServices* current_ = nullptr;
};

}  // namespace engine
