#pragma once

#include <string>

namespace engine {

// How the stand-ins of the outside services behave this run (the --events and --service-* flags).
struct ServiceSettings {
    // How the social network's initialisation ends.
    enum class SocialOutcome { Succeeds, Fails, NeverAnswers };

    // Where the events go: a file, "-" for standard output, "none" for nowhere; empty for the
    // default file (ServiceEventLog::DefaultPath).
    std::string events;
    // Seconds (unscaled game time) the social network takes to finish its initialisation.
    double socialDelay = 0.25;
    SocialOutcome socialOutcome = SocialOutcome::Succeeds;
};

}  // namespace engine
