/*
 * Ties the services to a run: the constructor picks where events go and makes itself current, and
 * the frame hooks drive the social clock and the log.
 */
#include "engine/platform/services/OutsideServices.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <memory>

namespace engine {

OutsideServices::OutsideServices(const ServiceSettings& settings)
    : social_(log_, settings.socialDelay, settings.socialOutcome) {
    OpenEvents(settings.events);
    // The instance current until now is remembered, so shutting this one down makes it current
    // again.
    previous_ = current_;
    current_ = this;
}

OutsideServices::~OutsideServices() { Shutdown(); }

OutsideServices& OutsideServices::Install(Runtime& runtime, const ServiceSettings& settings) {
    return *runtime.AddSystem(std::make_unique<OutsideServices>(settings));
}

void OutsideServices::OpenEvents(const std::string& events) {
    if (events == "none") return;
    if (events == "-") {
        log_.OpenStandardOutput();
        return;
    }
    std::string path = events.empty() ? ServiceEventLog::DefaultPath() : events;
    if (path.empty()) {
        Log::Error(
            "There is no home folder for the events file; the outside services' events are not written this "
            "run.");
        return;
    }
    log_.OpenFile(path);
}

void OutsideServices::BeginFrame() {
    if (!shutDown_) social_.Advance(Time::UnscaledDeltaTime());
}

void OutsideServices::EndFrame() { log_.Flush(); }

void OutsideServices::Shutdown() {
    // The destructor calls this too, so a second call must do nothing.
    if (shutDown_) return;
    shutDown_ = true;
    log_.Close();
    // An instance that is no longer current leaves current_ alone.
    if (current_ == this) current_ = previous_;
}

}  // namespace engine
