#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/AntPose.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays an animation controller on its object. Code (and content bindings) set float parameters
// and triggers by name; every frame the animator steps each layer's state machine, calls the clip
// events the clips passed, and writes the resulting pose to the object's AntRenderer, if any, and to its
// CreatureRenderers.
//
// - A frame: each layer in order advances its clip by the frame time x `speed` x the state's
//   speed, calls the events passed on the way (once per pass, so a loop calls them again every
//   cycle), then takes at most one transition. A new state starts at moment 0 and calls its
//   events at 0 on entry.
// - Triggers stay set until a transition takes them or they are reset. A trigger taken in a frame
//   is seen by every layer in that frame and cleared after it, so several layers can react to it;
//   set again later in that frame, it stays set for the next.
// - A float parameter or `speed` that is not a number (or infinite) is refused: it would stop
//   every clip for good.
// - A name the controller does not declare, or a clip event that no component of the object can
//   take, is reported once per name per animator and otherwise ignored.
// - Enabling the animator again starts every layer over at its entry state; parameters and
//   triggers keep their values. A new or re-prepared controller starts everything over.
class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    float speed = 1.0f;  // multiplies every clip; 0 holds the pose

    void SetFloat(const std::string& name, float value);
    // 0 for a name the controller does not declare.
    float GetFloat(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name);

    const AntPose& Pose() const { return pose_; }
    // The current state's name in a layer ("" before the first frame or past the last layer),
    // and how far it is: normalised time since it began (a loop counts its passes: 2.5 is half
    // way through the third).
    std::string_view CurrentState(std::size_t layer) const;
    double StateTime(std::size_t layer) const;

    void OnEnable() override;
    void Update() override;

    static const TypeInfo& typeInfo;

private:
    struct LayerPlayback {
        int state = -1;         // -1: not entered yet
        double time = 0.0;      // normalised, since the state began
        double previous = 0.0;  // `time` before this frame's advance
    };

    // The controller, prepared, with this animator's tables made for it; null without one.
    AnimatorController* Ready();
    // The slot of a name in this animator's tables, or -1 (reported once per name).
    int FloatSlot(const std::string& name);
    int TriggerSlot(const std::string& name);
    void Enter(AnimatorController& c, std::size_t layer, int state);
    void Advance(AnimatorController& c, std::size_t layer, float deltaTime);
    int FindTransition(const AnimatorController& c, std::size_t layer) const;
    bool Holds(const AnimatorTransition& t, const AnimatorState& state, const LayerPlayback& playback) const;
    float StateSpeed(const AnimatorState& state) const;
    void FireEvents(AnimatorController& c, std::size_t layer, double from, double to, bool includeFrom);
    void CallOperation(const std::string& operation, const std::string& stateName);
    void ComposePose(const AnimatorController& c);
    // False once an event changed the controller under us: the frame stops there.
    bool Current(const AnimatorController& c, std::uint64_t generation) const;
    void ReportOnce(const std::string& key, const std::string& message);
    std::string Who() const;

    std::uint64_t builtFor_ = 0;  // id of the controller the tables were made for
    int builtVersion_ = -1;
    std::uint64_t generation_ = 0;  // grows with every rebuild
    std::vector<float> floats_;
    // One trigger, in one record so that an animator of a swarm's ant makes one list, not four.
    struct TriggerState {
        bool set = false;
        bool taken = false;  // by a transition this frame
        // How often it was set, and how often when a transition took it: one set again after it
        // was taken in the same frame (by a clip event of the state it led to) stays set.
        unsigned setCount = 0;
        unsigned takenAtCount = 0;
    };
    std::vector<TriggerState> triggers_;
    std::vector<LayerPlayback> layers_;
    double runPhase_ = 0.0;
    AntPose pose_;
    std::vector<std::string> reported_;  // keys already reported; a few at most
};

}  // namespace engine
