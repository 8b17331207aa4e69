#pragma once

#include "engine/anim/AnimatorProblem.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueCodec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

// One state machine of a controller. All layers run together; a later layer's clip overrides the
// pose channels it writes, so an overlay layer (a hit flash) plays over the base (a run).
struct AnimatorLayer {
    std::string name;
    std::string entry;  // the state it starts in; empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order; the first that holds is taken

    int entryIndex = 0;  // resolved by the controller

    // The state's index, or -1.
    int FindState(std::string_view stateName) const;

    // Resolves state names to indices and checks the layer's own values. Problems are placed
    // relative to the layer.
    void Resolve(std::vector<AnimatorProblem>& problems);
    // Resolves the float parameters (kFloats) and/or triggers (kTriggers) it names against `names`.
    enum Names : unsigned { kFloats = 1, kTriggers = 2 };
    void ResolveNames(const AnimatorController& names, unsigned which,
                      std::vector<AnimatorProblem>& problems);

    static const TypeInfo& typeInfo;
};

// A layer is read as its record and then checked on the spot, so an unknown state in a
// transition or a bad clip is a content error at its place in the file.
template <>
struct HasOwnCodec<AnimatorLayer> : std::true_type {};

template <>
class Codec<AnimatorLayer> : public ValueCodec {
public:
    std::string TypeName() const override { return "AnimatorLayer"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

}  // namespace engine
