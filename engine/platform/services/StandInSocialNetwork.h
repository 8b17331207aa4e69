#pragma once

#include "engine/platform/services/ServiceEventLog.h"
#include "engine/platform/services/ServiceSettings.h"
#include "engine/platform/services/SocialNetworkService.h"

#include <functional>

namespace engine {

// The social network's service as the game runs here: every call goes to the events log, and an
// initialisation finishes `delay` seconds after it was asked for (of the time Advance is given),
// as set: initialised, failed, or never.
class StandInSocialNetwork : public SocialNetworkService {
public:
    StandInSocialNetwork(ServiceEventLog& log, double delay, ServiceSettings::SocialOutcome outcome)
        : log_(log), delay_(delay), outcome_(outcome) {}

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override;
    void ActivateApp() override;

    // Moves the service's clock on; a due initialisation finishes here.
    void Advance(double seconds);

private:
    void Finish();

    ServiceEventLog& log_;
    double delay_;
    ServiceSettings::SocialOutcome outcome_;
    std::function<void()> pending_;
    bool initializing_ = false;
    bool initialized_ = false;
    double waited_ = 0.0;
};

}  // namespace engine
