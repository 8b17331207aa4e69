/*
 * Turns the names in a layer into indices and collects its problems, placed relative to the layer.
 * Resolve settles what the layer knows by itself: its states, its entry and the ends of its
 * transitions. ResolveNames needs the controller's parameters and triggers, so it comes later,
 * possibly in one call for each kind. The codec runs Resolve right after reading a layer and
 * Prepare runs it again, so the indices are written afresh each time.
 */
#include "engine/anim/AnimatorLayer.h"

#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentSyntax.h"
#include "engine/reflect/Reflect.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

const TypeInfo& AnimatorLayer::typeInfo = Reflect<AnimatorLayer>("AnimatorLayer")
                                              .Field("name", &AnimatorLayer::name)
                                              .Field("entry", &AnimatorLayer::entry)
                                              .Field("states", &AnimatorLayer::states)
                                              .Field("transitions", &AnimatorLayer::transitions);

// With duplicate names the first state wins, so a later one of the same name cannot be reached by
// name.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

std::vector<std::string> StateNames(const AnimatorLayer& layer) {
    std::vector<std::string> names;
    for (const AnimatorState& s : layer.states) names.push_back(s.name);
    return names;
}

std::string NoState(const AnimatorLayer& layer, const std::string& stateName) {
    return "there is no state '" + stateName + "' in this layer" +
           ContentSyntax::Suggest(stateName, StateNames(layer));
}

}  // namespace

// Carries on after a problem, so one pass collects what is wrong in the states, the entry and the
// transitions together.
void AnimatorLayer::Resolve(std::vector<AnimatorProblem>& problems) {
    if (states.empty()) problems.push_back({{}, "a layer needs at least one state"});
    std::set<std::string> seen;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::vector<std::string> place{"states", std::to_string(i)};
        // A nameless state never enters `seen`, so two of them give two missing names and no
        // duplicate. For Run, Idle, Run the duplicate is placed at states/2/name, the later one.
        if (states[i].name.empty())
            problems.push_back({place, "a state needs a name"});
        else if (!seen.insert(states[i].name).second)
            problems.push_back({{"states", std::to_string(i), "name"},
                                "there is already a state named '" + states[i].name + "'"});
        states[i].Resolve(place, problems);
    }

    // 0 serves both an empty entry and an unknown one, so the index is never negative. In a layer
    // without states it is still 0 and points at nothing.
    entryIndex = 0;
    if (!entry.empty()) {
        entryIndex = FindState(entry);
        if (entryIndex < 0) {
            problems.push_back({{"entry"}, NoState(*this, entry)});
            entryIndex = 0;
        }
    }

    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        const std::string index = std::to_string(i);
        // Takes places relative to the transition: {"from"} in transition 2 becomes
        // {"transitions", "2", "from"}.
        auto problem = [&](std::vector<std::string> where, std::string message) {
            where.insert(where.begin(), {"transitions", index});
            problems.push_back({std::move(where), std::move(message)});
        };
        // Reset first, so that an empty or unknown 'from' does not keep the index of an earlier
        // Resolve.
        t.fromIndex = AnimatorTransition::kNoState;
        if (t.from.empty()) {
            problem({}, "a transition needs 'from': a state's name, or \"*\" for any state");
        } else if (t.from == AnimatorTransition::kAnyState) {
            // Tested before the lookup, so a state with this very name cannot be singled out as a
            // source.
            t.fromIndex = AnimatorTransition::kAnyStateIndex;
        } else {
            const int found = FindState(t.from);
            if (found < 0)
                problem({"from"}, NoState(*this, t.from));
            else
                t.fromIndex = found;
            // Only reports: fromIndex keeps the state found.
            if (found >= 0 && states[found].final)
                problem({"from"}, "'" + t.from + "' is final: no transition leaves it");
        }
        // Both an empty and an unknown 'to' end as -1; the text of `to` tells them apart for the
        // message.
        t.toIndex = t.to.empty() ? -1 : FindState(t.to);
        if (t.to.empty())
            problem({}, "a transition needs 'to': the state it leads to");
        else if (t.toIndex < 0)
            problem({"to"}, NoState(*this, t.to));

        // An exitTime of 0 counts as given, because the test asks whether there is a value, not
        // what it is.
        if (t.trigger.empty() && t.conditions.empty() && !t.exitTime)
            problem({}, "a transition needs a trigger, a condition or an exitTime");
        // Written as a negated >= so that NaN is reported too; a plain `< 0` would let it through.
        if (t.exitTime && !(*t.exitTime >= 0.0f)) problem({"exitTime"}, "the exit time cannot be negative");
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            const AnimatorCondition& condition = t.conditions[c];
            const std::string ci = std::to_string(c);
            if (condition.parameter.empty()) problem({"conditions", ci}, "a condition needs a parameter");
            // Without a bound, Holds would return true for every value and the condition would
            // test nothing.
            if (!condition.greater && !condition.less)
                problem({"conditions", ci}, "a condition needs 'greater', 'less' or both");
        }
    }
}

// Indices of a kind that `which` leaves out keep their values, so a call for triggers does not
// undo an earlier one for floats.
void AnimatorLayer::ResolveNames(const AnimatorController& names, unsigned which,
                                 std::vector<AnimatorProblem>& problems) {
    if (which & kFloats) {
        for (std::size_t i = 0; i < states.size(); ++i)
            states[i].ResolveNames(names, {"states", std::to_string(i)}, problems);
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        const std::string index = std::to_string(i);
        if (which & kFloats) {
            for (std::size_t c = 0; c < t.conditions.size(); ++c) {
                AnimatorCondition& condition = t.conditions[c];
                // An empty name gives -1 without a problem here, since Resolve has already
                // reported it.
                condition.parameterIndex =
                    condition.parameter.empty() ? -1 : names.FloatIndex(condition.parameter);
                if (!condition.parameter.empty() && condition.parameterIndex < 0)
                    problems.push_back({{"transitions", index, "conditions", std::to_string(c), "parameter"},
                                        names.UnknownFloat(condition.parameter)});
            }
        }
        if (which & kTriggers) {
            // No trigger is legal when a condition or an exitTime is given, so -1 alone does not
            // mean an error; only a name that was not found is reported.
            t.triggerIndex = t.trigger.empty() ? -1 : names.TriggerIndex(t.trigger);
            if (!t.trigger.empty() && t.triggerIndex < 0)
                problems.push_back({{"transitions", index, "trigger"}, names.UnknownTrigger(t.trigger)});
        }
    }
}

void Codec<AnimatorLayer>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    // The context may already hold errors from earlier layers. Comparing with this count, not with
    // zero, keeps one bad layer from switching off the checks of those after it.
    const std::size_t before = context.Errors().size();
    codec_detail::ReadRecord(TypeRegistry::Find(typeid(AnimatorLayer)), typeid(AnimatorLayer).name(), v,
                             target, context);
    // A layer that did not even read would only repeat its errors as missing names.
    if (context.Errors().size() != before) return;
    std::vector<AnimatorProblem> problems;
    static_cast<AnimatorLayer*>(target)->Resolve(problems);
    // Places stay relative to the layer, because the context stands at this layer while it is
    // read.
    for (const AnimatorProblem& p : problems) p.Report(context);
}

void Codec<AnimatorLayer>::WriteTo(const void* source, nlohmann::json& out) const {
    codec_detail::WriteRecord(TypeRegistry::Find(typeid(AnimatorLayer)), source, out);
}

}  // namespace engine
