#pragma once

#include "engine/anim/AnimatorLayers.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorProblem.h"
#include "engine/anim/AnimatorTriggers.h"
#include "engine/core/Asset.h"
#include "engine/reflect/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ReadContext;

// An animation controller: float parameters with starting values, triggers, and layers of state
// machines playing procedural clips. In content `assets/anim/Ant.AnimatorController.json`,
// referred to as "anim/Ant" (content/README.md, "Animation controllers", has the format). Shared
// by every Animator that names it; the per-object state lives in the Animator.
class AnimatorController : public Asset {
public:
    AnimatorController();
    // The fields point back at their controller; a copy would point at the original.
    AnimatorController(const AnimatorController&) = delete;

    AnimatorParameters parameters;
    AnimatorTriggers triggers;
    AnimatorLayers layers;

    // Resolves every name to an index and checks the whole definition; problems are logged, one
    // line each, with the file and place. Runs when the asset loads; code that builds or changes
    // a controller calls it again (animators then start over with it). Returns the problems.
    std::vector<AnimatorProblem> Prepare();
    bool IsPrepared() const { return prepared_; }
    // Grows with every Prepare, so animators notice a changed definition.
    int Version() const { return version_; }

    // The index of a float parameter or a trigger, or -1.
    int FloatIndex(std::string_view name) const { return parameters.Find(name); }
    int TriggerIndex(std::string_view name) const;
    // Messages for names that are not declared, with a suggestion when one is close.
    std::string UnknownFloat(const std::string& name) const;
    std::string UnknownTrigger(const std::string& name) const;

    // The content loader reads one field at a time, in no order we choose; as each is read, the
    // names between it and the fields read before are checked, so a parameter a layer names but
    // nobody declared is a content error of the file. It is placed where the name is used when
    // the layers come second, and at the declarations (naming the use) when they come first.
    enum class Part { Parameters, Triggers, Layers };
    void FieldRead(Part part, ReadContext& context);
    // A part the file leaves out is an empty one: names used but declared nowhere, and a
    // controller without layers, are errors of the file too.
    void AllFieldsRead(ReadContext& context) override;

    void OnEnable() override { Prepare(); }

    static const TypeInfo& typeInfo;

private:
    // The name checks that the parts read so far allow and that have not run yet.
    std::vector<AnimatorProblem> ProblemsOfWhatIsRead();
    // Names used by layers and triggers that are also floats, placed from the file's root.
    void CheckNames(unsigned layerNames, bool clashes, std::vector<AnimatorProblem>& problems);
    // Where problems are said to be: the asset's file, or its name for one made in code.
    std::string Where() const;

    bool read_[3] = {false, false, false};
    unsigned layerNamesChecked_ = 0;
    bool clashesChecked_ = false;
    bool prepared_ = false;
    int version_ = 0;
};

}  // namespace engine
