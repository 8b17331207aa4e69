/*
 * Plays an AnimatorController on one object: each frame every layer's state moves on, fires its
 * clip events, may take one transition, and all layers together form the pose handed to the
 * renderers. Parameter values, trigger flags and layer playback live here in arrays that run
 * parallel to the controller's lists, so whatever indexes them must first go through Ready, which
 * rebuilds them for a new or changed controller. Clip events call operations on the object's
 * components, and these may swap the controller in the middle of a frame; a generation number
 * tells the running frame to stop then.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/ProceduralClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/CreatureRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

const TypeInfo& Animator::typeInfo = Reflect<Animator>("Animator")
                                         .Base<Component>()
                                         .Field("controller", &Animator::controller)
                                         .Field("speed", &Animator::speed)
                                         .Operation("SetTrigger", &Animator::SetTrigger)
                                         .Operation("ResetTrigger", &Animator::ResetTrigger);

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A frame that spans more passes of a loop than this (a clip far too short for the frame rate)
// calls the events of this many passes only, rather than stalling the frame.
constexpr double kMaxPassesPerFrame = 16.0;

// A looping state without length counts as a one-shot, which also keeps Advance from dividing by
// zero.
bool Loops(const AnimatorState& state) { return state.loop && state.length > 0.0f; }

// Whether a looping clip moved past moment `at` of some pass, in (from, to].
bool Passed(double from, double to, double at) {
    // The first pass whose moment lies strictly after `from`: from 0.9 to 1.3 with `at` 0.2 gives
    // pass 1, and 1.2 <= 1.3 holds. The lower bound of 0 makes an `at` of 1.5 wait for the second
    // pass instead of counting at 0.5.
    const double pass = std::max(0.0, std::floor(from - at) + 1.0);
    return pass + at <= to;
}

}  // namespace

std::string Animator::Who() const {
    const GameObject* object = GetGameObject();
    return "Animator on '" + (object ? object->Name() : Name()) + "'";
}

void Animator::ReportOnce(const std::string& key, const std::string& message) {
    // The key decides, not the text: FloatSlot uses one key for a missing controller and for an
    // unknown name, so each name is logged once, whichever comes first.
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Log::Error(message);
}

AnimatorController* Animator::Ready() {
    AnimatorController* c = controller.Get();
    if (c == nullptr) return nullptr;
    if (!c->IsPrepared()) c->Prepare();
    // Same controller at the same version: the arrays still fit. Otherwise everything below starts
    // afresh, and values given by SetFloat fall back to the controller's defaults.
    if (c->Id() == builtFor_ && c->Version() == builtVersion_) return c;
    builtFor_ = c->Id();
    builtVersion_ = c->Version();
    ++generation_;
    floats_.clear();
    for (const AnimatorParameters::Entry& e : c->parameters.entries) floats_.push_back(e.value);
    triggers_.assign(c->triggers.size(), TriggerState{});
    layers_.assign(c->layers.size(), LayerPlayback{});
    return c;
}

bool Animator::Current(const AnimatorController& c, std::uint64_t generation) const {
    // The generation catches a rebuild already made by an operation that called, say, SetFloat;
    // the other two tests catch a change that Ready has not seen yet. The address is compared
    // before `c` is read, so a controller no longer in use is not touched.
    return generation_ == generation && controller.Get() == &c && c.Version() == builtVersion_;
}

// ---------------------------------------------------------------- parameters

int Animator::FloatSlot(const std::string& name) {
    // Going through Ready lets a parameter be set before the first Update, and makes the returned
    // index valid for floats_.
    AnimatorController* c = Ready();
    if (c == nullptr) {
        ReportOnce("float:" + name,
                   Who() + " has no controller; the float parameter '" + name + "' is ignored");
        return -1;
    }
    const int index = c->FloatIndex(name);
    if (index < 0)
        ReportOnce("float:" + name, Who() + ", controller '" + c->Name() + "': " + c->UnknownFloat(name));
    return index;
}

int Animator::TriggerSlot(const std::string& name) {
    AnimatorController* c = Ready();
    if (c == nullptr) {
        ReportOnce("trigger:" + name, Who() + " has no controller; the trigger '" + name + "' is ignored");
        return -1;
    }
    const int index = c->TriggerIndex(name);
    if (index < 0)
        ReportOnce("trigger:" + name, Who() + ", controller '" + c->Name() + "': " + c->UnknownTrigger(name));
    return index;
}

void Animator::SetFloat(const std::string& name, float value) {
    const int index = FloatSlot(name);
    if (index < 0) return;
    // A NaN would slip through std::max in StateSpeed and leave the layer's time NaN for good.
    if (!std::isfinite(value)) {
        ReportOnce("nan:" + name, Who() + ": the float parameter '" + name + "' cannot be " +
                                      std::to_string(value) + "; it keeps its value");
        return;
    }
    floats_[index] = value;
}

float Animator::GetFloat(const std::string& name) {
    const int index = FloatSlot(name);
    return index >= 0 ? floats_[index] : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    if (const int index = TriggerSlot(name); index >= 0) {
        triggers_[index].set = true;
        // The count lets Update tell a trigger set again after a transition took it from one that
        // was only set before.
        ++triggers_[index].setCount;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (const int index = TriggerSlot(name); index >= 0) triggers_[index].set = false;
}

bool Animator::IsTriggerSet(const std::string& name) {
    const int index = TriggerSlot(name);
    return index >= 0 && triggers_[index].set;
}

std::string_view Animator::CurrentState(std::size_t layer) const {
    const AnimatorController* c = controller.Get();
    // Being const, this cannot call Ready, so a newly assigned controller reads as empty until it
    // is built. The version is not compared, hence the range checks on both layer and state.
    if (c == nullptr || c->Id() != builtFor_ || layer >= layers_.size() || layer >= c->layers.size())
        return {};
    const int state = layers_[layer].state;
    if (state < 0 || state >= static_cast<int>(c->layers[layer].states.size())) return {};
    return c->layers[layer].states[state].name;
}

double Animator::StateTime(std::size_t layer) const {
    // Counted in passes of the clip, not seconds: 2.25 is a quarter into the third pass of a loop,
    // while a one-shot stops at 1.
    return layer < layers_.size() ? layers_[layer].time : 0.0;
}

// ---------------------------------------------------------------- the frame

void Animator::OnEnable() {
    // Only playback starts over; parameters and triggers keep their values.
    for (LayerPlayback& layer : layers_) layer = LayerPlayback{};
}

void Animator::Update() {
    AnimatorController* c = Ready();
    if (c == nullptr) return;
    const std::uint64_t generation = generation_;
    // A negative or non-finite speed stands still rather than running backwards.
    const float deltaTime = Time::DeltaTime() * (std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = c->layers[i];
        if (layer.states.empty()) continue;
        if (layers_[i].state < 0) {
            Enter(*c, i, layer.entryIndex);
            if (!Current(*c, generation)) return;
        }
        Advance(*c, i, deltaTime);
        if (!Current(*c, generation)) return;
        // Looked up after Advance, so that exit times are tested against the stretch covered in
        // this frame. A state entered here first advances in the next frame.
        const int taken = FindTransition(*c, i);
        if (taken < 0) continue;
        const AnimatorTransition& t = layer.transitions[taken];
        if (t.triggerIndex >= 0) {
            TriggerState& trigger = triggers_[t.triggerIndex];
            // The trigger stays set for now so that later layers can take it in the same frame.
            // The count is noted before Enter, whose events may set the trigger again.
            trigger.taken = true;
            trigger.takenAtCount = trigger.setCount;
        }
        Enter(*c, i, t.toIndex);
        if (!Current(*c, generation)) return;
    }
    for (TriggerState& trigger : triggers_) {
        if (!trigger.taken) continue;
        trigger.taken = false;
        // Taken at count 3 and still at 3, the trigger is used up; if an event raised the count to
        // 4 meanwhile, it stays set for the next frame.
        if (trigger.setCount == trigger.takenAtCount) trigger.set = false;
    }
    ComposePose(*c);
}

void Animator::Enter(AnimatorController& c, std::size_t layer, int state) {
    LayerPlayback& playback = layers_[layer];
    const AnimatorState& s = c.layers[layer].states[state];
    playback.state = state;
    playback.previous = 0.0;
    // A one-shot without length is at its end at once, passing all of its events.
    playback.time = s.length > 0.0f ? 0.0 : 1.0;
    // Comes last: operations already see the new state, and they may rebuild layers_, after which
    // `playback` must not be used. With a length, only events at time 0 fire here.
    FireEvents(c, layer, 0.0, playback.time, /*includeFrom*/ true);
}

float Animator::StateSpeed(const AnimatorState& state) const {
    if (state.speedParameterIndex < 0) return state.speed;
    return state.speed * std::max(floats_[state.speedParameterIndex], 0.0f);
}

void Animator::Advance(AnimatorController& c, std::size_t layer, float deltaTime) {
    LayerPlayback& playback = layers_[layer];
    const AnimatorState& state = c.layers[layer].states[playback.state];
    const double from = playback.time;
    playback.previous = from;
    if (state.length <= 0.0f) return;
    // Time in passes: 0.02 s at speed 1.5 in a clip of 0.5 s adds 0.06.
    double to = from + static_cast<double>(deltaTime) * StateSpeed(state) / state.length;
    if (!state.loop) to = std::min(to, 1.0);
    playback.time = to;
    // A finished one-shot ends here every frame, so an event at time 1 does not fire again.
    if (!(to > from)) return;
    // One full turn per pass. The phase belongs to the animator, not the state, so leaving and
    // re-entering Run continues the stride.
    if (state.clip == AnimationClipKind::Run) runPhase_ = std::fmod(runPhase_ + kTwoPi * (to - from), kTwoPi);
    FireEvents(c, layer, from, to, /*includeFrom*/ false);
}

void Animator::FireEvents(AnimatorController& c, std::size_t layer, double from, double to,
                          bool includeFrom) {
    const AnimatorState& state = c.layers[layer].states[layers_[layer].state];
    if (state.events.empty()) return;
    const std::uint64_t generation = generation_;
    const bool loops = Loops(state);
    // Moving from 0.9 to 2.1 looks at passes 0 to 2; an event at 0.5 is skipped at 0.5, fires at
    // 1.5 and ends the last pass at 2.5.
    const double first = loops ? std::floor(from) : 0.0;
    const double last = loops ? std::min(std::floor(to), first + kMaxPassesPerFrame - 1.0) : 0.0;
    const std::string stateName = state.name;
    for (double pass = first; pass <= last; pass += 1.0) {
        for (std::size_t i = 0; i < state.events.size(); ++i) {
            const double at = pass + state.events[i].time;
            if (at > to) break;  // sorted by time
            if (at < from || (at == from && !includeFrom)) continue;
            // A copy: the operation may change the controller (the check below then stops us).
            const std::string operation = state.events[i].operation;
            CallOperation(operation, stateName);
            // Must precede any further use of `state`, which belongs to the controller.
            if (!Current(c, generation)) return;
        }
    }
}

void Animator::CallOperation(const std::string& operation, const std::string& stateName) {
    GameObject* object = GetGameObject();
    if (object == nullptr) return;
    // Operations may add or remove components; walk the ones there were.
    std::vector<Ref<Component>> targets;
    targets.reserve(object->Components().size());
    for (const auto& component : object->Components()) targets.emplace_back(component.get());
    bool called = false;
    bool takesArgument = false;
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        const TypeInfo* type = component ? TypeRegistry::Of(*component) : nullptr;
        const TypeInfo* owner = nullptr;
        const OperationInfo* op = type ? type->FindOperation(operation, &owner) : nullptr;
        if (op == nullptr || owner == nullptr) continue;
        // Clip events have no argument to give, so such an operation is passed over and only
        // remembered for the report.
        if (op->param.kind != ArgKind::None) {
            takesArgument = true;
            continue;
        }
        // `invoke` needs a pointer to the type that declares the operation, which may be a base of
        // the component's own type.
        void* self = owner->FromObject(component);
        if (self == nullptr) continue;
        called = true;
        op->invoke(self, ArgValue{});
    }
    if (called) return;
    ReportOnce("event:" + operation,
               Who() + ": the clip event '" + operation + "' of state '" + stateName +
                   "' reaches no component" +
                   (takesArgument ? " (an operation of that name takes an argument; clip events pass none)"
                                  : " with an operation of that name"));
}

int Animator::FindTransition(const AnimatorController& c, std::size_t layer) const {
    const AnimatorLayer& l = c.layers[layer];
    const LayerPlayback& playback = layers_[layer];
    const AnimatorState& state = l.states[playback.state];
    // Not even an any-state transition leaves a final state.
    if (state.final) return -1;
    for (std::size_t i = 0; i < l.transitions.size(); ++i) {
        const AnimatorTransition& t = l.transitions[i];
        if (t.toIndex < 0) continue;
        if (t.fromIndex == AnimatorTransition::kAnyStateIndex) {
            // Only a trigger may restart the state it is in; a lasting condition would hold it at 0.
            if (t.toIndex == playback.state && t.trigger.empty()) continue;
        } else if (t.fromIndex != playback.state) {
            continue;
        }
        // List order is priority: the first transition that holds wins.
        if (Holds(t, state, playback)) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::Holds(const AnimatorTransition& t, const AnimatorState& state,
                     const LayerPlayback& playback) const {
    // A trigger name the controller could not resolve blocks the transition instead of being
    // ignored; conditions below do the same.
    if (!t.trigger.empty() && (t.triggerIndex < 0 || !triggers_[t.triggerIndex].set)) return false;
    for (const AnimatorCondition& condition : t.conditions) {
        if (condition.parameterIndex < 0 || !condition.Holds(floats_[condition.parameterIndex])) return false;
    }
    if (!t.exitTime) return true;
    const double exitTime = *t.exitTime;
    // In a loop the exit time holds only in the frame that passes it, once per pass; in a one-shot
    // it holds from then on. As a one-shot stops at 1, an exit time of 1.2 counts as 1.
    if (Loops(state)) return Passed(playback.previous, playback.time, exitTime);
    return playback.time >= std::min(exitTime, 1.0);
}

void Animator::ComposePose(const AnimatorController& c) {
    AntPose pose;
    pose.runPhase = static_cast<float>(runPhase_);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const LayerPlayback& playback = layers_[i];
        if (playback.state < 0) continue;
        const AnimatorState& state = c.layers[i].states[playback.state];
        // Clips take a time within one pass: 2.25 in a loop becomes 0.25.
        const double t =
            Loops(state) ? playback.time - std::floor(playback.time) : std::min(playback.time, 1.0);
        const float amount = state.amountParameterIndex >= 0 ? floats_[state.amountParameterIndex] : 1.0f;
        // Layers build on one pose in order, so a later layer works on what earlier ones left.
        ProceduralClip::Apply(state.clip, static_cast<float>(t), amount, pose);
    }
    pose_ = pose;
    if (GameObject* object = GetGameObject()) {
        if (AntRenderer* renderer = object->GetComponent<AntRenderer>()) renderer->pose = pose_;
        for (CreatureRenderer* creature : object->GetComponents<CreatureRenderer>()) creature->pose = pose_;
    }
}

}  // namespace engine
