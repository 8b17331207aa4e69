/*
 * Registers the content fields of a state and checks it in two passes. Resolve judges the values
 * that the state can be checked on alone and sorts its events, while ResolveNames turns parameter
 * names into indices through the controller. Both append to the caller's list and carry on, so a
 * single load can report several problems at once.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace engine {

const TypeInfo& AnimatorState::typeInfo = Reflect<AnimatorState>("AnimatorState")
                                              .Field("name", &AnimatorState::name)
                                              .Field("clip", &AnimatorState::clip)
                                              .Field("length", &AnimatorState::length)
                                              .Field("speed", &AnimatorState::speed)
                                              .Field("speedParameter", &AnimatorState::speedParameter)
                                              .Field("amountParameter", &AnimatorState::amountParameter)
                                              .Field("loop", &AnimatorState::loop)
                                              .Field("final", &AnimatorState::final)
                                              .Field("events", &AnimatorState::events);

namespace {

// Takes `place` by value, so the caller's path stays as it was: {"layers", "0"} with {"clip"}
// gives {"layers", "0", "clip"}.
std::vector<std::string> At(std::vector<std::string> place, std::initializer_list<std::string> more) {
    place.insert(place.end(), more.begin(), more.end());
    return place;
}

}  // namespace

void AnimatorState::Resolve(const std::vector<std::string>& place, std::vector<AnimatorProblem>& problems) {
    auto problem = [&](std::initializer_list<std::string> where, std::string message) {
        problems.push_back({At(place, where), std::move(message)});
    };
    if (!IsAnimationClipKind(clip))
        problem({"clip"}, std::to_string(static_cast<int>(clip)) + " is not an AnimationClipKind");
    // Written as a negated comparison so that NaN is reported too; `length < 0` would let it
    // through. A length of 0 is accepted for one-shots only.
    if (!(length >= 0.0f))
        problem({"length"}, "the length cannot be negative");
    else if (loop && length == 0.0f)
        problem({"length"}, "a looping clip needs a length above 0");
    if (!(speed >= 0.0f)) problem({"speed"}, "the speed cannot be negative");
    if (!amountParameter.empty() && clip != AnimationClipKind::Run)
        problem({"amountParameter"}, "only a Run clip takes an amountParameter");

    // The events are checked before they are sorted, so the index in a problem's place is still
    // the one the content has.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimatorClipEvent& e = events[i];
        if (!(e.time >= 0.0f && e.time <= 1.0f))
            problem({"events", std::to_string(i), "time"},
                    "an event's time is a moment of the pass, from 0 to 1");
        if (e.operation.empty()) problem({"events", std::to_string(i)}, "an event needs an operation");
    }
    // Stable, so events at the same moment keep the order in which they were written.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimatorClipEvent& a, const AnimatorClipEvent& b) { return a.time < b.time; });
}

void AnimatorState::ResolveNames(const AnimatorController& names, const std::vector<std::string>& place,
                                 std::vector<AnimatorProblem>& problems) {
    // An index of -1 stands both for no name given and for an unknown name; only the second is
    // reported.
    speedParameterIndex = speedParameter.empty() ? -1 : names.FloatIndex(speedParameter);
    if (!speedParameter.empty() && speedParameterIndex < 0)
        problems.push_back({At(place, {"speedParameter"}), names.UnknownFloat(speedParameter)});
    amountParameterIndex = amountParameter.empty() ? -1 : names.FloatIndex(amountParameter);
    if (!amountParameter.empty() && amountParameterIndex < 0)
        problems.push_back({At(place, {"amountParameter"}), names.UnknownFloat(amountParameter)});
}

}  // namespace engine
