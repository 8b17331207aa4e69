/*
 * Plays out an initialisation over game time: Init starts the wait, Advance adds to it each frame,
 * and Finish settles the result and calls back.
 */
#include "engine/platform/services/StandInSocialNetwork.h"

namespace engine {
namespace {

constexpr char kSocialService[] = "social";

}  // namespace

void StandInSocialNetwork::Init(std::function<void()> onInitComplete) {
    log_.Record(kSocialService, "init");
    if (initialized_) {
        if (onInitComplete) onInitComplete();
        return;
    }
    if (initializing_) {
        // Already under way: every caller hears once it is done.
        if (onInitComplete) {
            // Chains the callbacks so they run in the order of the Init calls.
            pending_ = [first = std::move(pending_), next = std::move(onInitComplete)] {
                if (first) first();
                next();
            };
        }
        return;
    }
    initializing_ = true;
    waited_ = 0.0;
    pending_ = std::move(onInitComplete);
    // With no delay the callback runs before Init returns.
    if (outcome_ != ServiceSettings::SocialOutcome::NeverAnswers && delay_ <= 0.0) Finish();
}

bool StandInSocialNetwork::IsInitialized() const {
    log_.Record(kSocialService, "is_initialized", {{"result", initialized_}});
    return initialized_;
}

void StandInSocialNetwork::ActivateApp() { log_.Record(kSocialService, "activate_app"); }

void StandInSocialNetwork::Advance(double seconds) {
    if (!initializing_ || outcome_ == ServiceSettings::SocialOutcome::NeverAnswers) return;
    waited_ += seconds;
    // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet finish a delay
    // of 1.0.
    if (waited_ + 1e-9 >= delay_) Finish();
}

void StandInSocialNetwork::Finish() {
    // Both flags are settled before the callback, which may ask for the result; after a failure,
    // Init can start afresh.
    initializing_ = false;
    initialized_ = outcome_ == ServiceSettings::SocialOutcome::Succeeds;
    log_.Record(kSocialService, "init_complete", {{"initialized", initialized_}});
    // Taken first: the callback may start another initialisation.
    std::function<void()> done = std::move(pending_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    pending_ = nullptr;
    if (done) done();
}

}  // namespace engine
