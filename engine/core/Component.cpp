/*
 * Connects a component to its object and, through it, to the runtime that syncs its state and runs
 * its routines. Delayed and repeating calls are small coroutines handed to StartRoutine, so they
 * share its refusal on inactive objects.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

Routine DelayedCall(std::function<void()> call, float delaySeconds) {
    co_await WaitForSeconds{delaySeconds};
    call();
}

// With delay 0 and interval 0.5 the first call comes before any wait, then one about every half
// second. Interval 0 waits for the next frame instead, since a loop without a wait would never
// yield.
Routine RepeatingCall(std::function<void()> call, float delaySeconds, float intervalSeconds) {
    if (delaySeconds > 0.0f) co_await WaitForSeconds{delaySeconds};
    while (true) {
        call();
        if (intervalSeconds > 0.0f)
            co_await WaitForSeconds{intervalSeconds};
        else
            co_await NextFrame{};
    }
}

}  // namespace

// gameObject_, the list places and the awake, started and live flags keep their defaults, so the
// copy starts unattached. clone_ and moments_ depend only on the type, so they carry over.
Component::Component(const Component& other)
    : Object(other),
      RoutineHost(other),
      clone_(other.clone_),
      moments_(other.moments_),
      enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ != nullptr) gameObject_->GetRuntime()->Sync(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (gameObject_ == nullptr || !gameObject_->ActiveInHierarchy()) {
        Log::Error("Cannot start a routine on '" + Name() + "': its object is inactive.");
        return {};
    }
    return gameObject_->GetRuntime()->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (gameObject_ == nullptr) return;
    gameObject_->GetRuntime()->Routines().StopOn(*this, handle);
}

void Component::StopAllRoutines() {
    if (gameObject_ == nullptr) return;
    gameObject_->GetRuntime()->Routines().StopAll(*this);
}

RoutineHandle Component::Invoke(std::function<void()> call, float delaySeconds) {
    if (!call) return {};
    // No delay means now, in the caller's frame.
    if (delaySeconds <= 0.0f) {
        call();
        return {};
    }
    return StartRoutine(DelayedCall(std::move(call), delaySeconds));
}

// Unlike Invoke, even a zero delay goes through StartRoutine, so on an inactive object nothing is
// called.
RoutineHandle Component::InvokeRepeating(std::function<void()> call, float delaySeconds,
                                         float intervalSeconds) {
    if (!call) return {};
    return StartRoutine(RepeatingCall(std::move(call), delaySeconds, intervalSeconds));
}

}  // namespace engine
