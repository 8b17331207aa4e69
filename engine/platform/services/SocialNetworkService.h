#pragma once

#include <functional>

namespace engine {

// The social network's service: initialised once, then told that the app was activated.
class SocialNetworkService {
public:
    virtual ~SocialNetworkService() = default;

    // Starts the initialisation; `onInitComplete` is called once it has finished, successfully or
    // not (IsInitialized tells which). A service that hangs never calls it.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace engine
