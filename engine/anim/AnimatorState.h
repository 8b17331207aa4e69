#pragma once

#include "engine/anim/AnimationClipKind.h"
#include "engine/anim/AnimatorClipEvent.h"
#include "engine/anim/AnimatorProblem.h"
#include "engine/reflect/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {

class AnimatorController;

// One state of a layer: the clip it plays, how long one pass takes, how fast it runs, whether it
// loops, and the moments at which it calls operations.
struct AnimatorState {
    std::string name;
    AnimationClipKind clip = AnimationClipKind::None;
    float length = 1.0f;          // seconds of one pass at speed 1; 0 (one-shots only): at its end at once
    float speed = 1.0f;           // multiplies the pass
    std::string speedParameter;   // when set, its value multiplies the speed too (negative counts as 0)
    std::string amountParameter;  // Run only: the stride (clamped 0..1); without it a full stride
    bool loop = false;
    bool final = false;  // no transition leaves it (death): only a restart of the animator does
    std::vector<AnimatorClipEvent> events;

    // Resolved by the controller; the events are sorted by time.
    int speedParameterIndex = -1;
    int amountParameterIndex = -1;

    // Checks the state's own values and sorts its events; problems are placed under `place`.
    void Resolve(const std::vector<std::string>& place, std::vector<AnimatorProblem>& problems);
    // Resolves the parameters it names against `names`.
    void ResolveNames(const AnimatorController& names, const std::vector<std::string>& place,
                      std::vector<AnimatorProblem>& problems);

    static const TypeInfo& typeInfo;
};

}  // namespace engine
