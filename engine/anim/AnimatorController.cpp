/*
 * Checks a controller's definition and has its names resolved to indices, along two paths. While
 * content is read, FieldRead and then AllFieldsRead report through the ReadContext what
 * ProblemsOfWhatIsRead newly finds. Prepare goes over the whole definition at once, logs what it
 * finds and raises the version. Both paths meet in CheckNames, whose problems are placed from the
 * file's root.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/content/ContentSyntax.h"
#include "engine/core/Log.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& AnimatorController::typeInfo = Reflect<AnimatorController>("AnimatorController")
                                                   .Base<Asset>()
                                                   .Field("parameters", &AnimatorController::parameters)
                                                   .Field("triggers", &AnimatorController::triggers)
                                                   .Field("layers", &AnimatorController::layers);

namespace {

// The spelling has to match the field names registered above: FieldRead compares it with the first
// token of a problem's place.
const char* PartName(AnimatorController::Part part) {
    switch (part) {
        case AnimatorController::Part::Parameters:
            return "parameters";
        case AnimatorController::Part::Triggers:
            return "triggers";
        case AnimatorController::Part::Layers:
            return "layers";
    }
    return "";
}

// Lets a nested check place its problems relative to itself: {"transitions", "2"} found in layer 1
// becomes {"layers", "1", "transitions", "2"}. Entries before `from` already have their full place
// and would be prefixed twice.
void Prefix(std::vector<AnimatorProblem>& problems, std::size_t from,
            std::initializer_list<std::string> tokens) {
    for (std::size_t i = from; i < problems.size(); ++i)
        problems[i].place.insert(problems[i].place.begin(), tokens);
}

}  // namespace

// Through these pointers a field's codec reaches the controller to call FieldRead; with a null
// owner the call is skipped.
AnimatorController::AnimatorController() {
    parameters.owner = this;
    triggers.owner = this;
    layers.owner = this;
}

int AnimatorController::TriggerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string AnimatorController::UnknownFloat(const std::string& name) const {
    std::vector<std::string> names;
    for (const AnimatorParameters::Entry& e : parameters.entries) names.push_back(e.name);
    std::string message = "no float parameter '" + name + "' is declared";
    // A name declared as the other kind gets this hint in place of a spelling suggestion.
    if (TriggerIndex(name) >= 0) return message + " ('" + name + "' is a trigger)";
    return message + ContentSyntax::Suggest(name, names);
}

std::string AnimatorController::UnknownTrigger(const std::string& name) const {
    std::string message = "no trigger '" + name + "' is declared";
    if (FloatIndex(name) >= 0) return message + " ('" + name + "' is a float parameter)";
    return message + ContentSyntax::Suggest(name, triggers);
}

std::string AnimatorController::Where() const {
    if (!AssetPath().empty()) return "assets/" + AssetPath() + ".AnimatorController.json";
    return "animator controller '" + Name() + "'";
}

void AnimatorController::CheckNames(unsigned layerNames, bool clashes,
                                    std::vector<AnimatorProblem>& problems) {
    if (layerNames != 0) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::size_t from = problems.size();
            layers[i].ResolveNames(*this, layerNames, problems);
            Prefix(problems, from, {"layers", std::to_string(i)});
        }
    }
    if (!clashes) return;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (!triggers[i].empty() && FloatIndex(triggers[i]) >= 0)
            problems.push_back({{"triggers", std::to_string(i)},
                                "'" + triggers[i] + "' is a float parameter and a trigger"});
    }
}

// A check needs both of its sides: layers with parameters for float names, layers with triggers
// for trigger names, parameters with triggers for clashes. Each runs once, on the first call where
// both sides are there.
std::vector<AnimatorProblem> AnimatorController::ProblemsOfWhatIsRead() {
    const bool parametersRead = read_[static_cast<int>(Part::Parameters)];
    const bool triggersRead = read_[static_cast<int>(Part::Triggers)];
    const bool layersRead = read_[static_cast<int>(Part::Layers)];
    unsigned layerNames = 0;
    if (layersRead && parametersRead) layerNames |= AnimatorLayer::kFloats;
    if (layersRead && triggersRead) layerNames |= AnimatorLayer::kTriggers;
    // Drops what an earlier call covered. With layers and parameters read first, the float bit (1)
    // is checked; when triggers follow, 3 & ~1 leaves 2, so the float names are not reported a
    // second time.
    layerNames &= ~layerNamesChecked_;
    layerNamesChecked_ |= layerNames;
    const bool clashes = parametersRead && triggersRead && !clashesChecked_;
    clashesChecked_ = clashesChecked_ || clashes;

    std::vector<AnimatorProblem> problems;
    CheckNames(layerNames, clashes, problems);
    return problems;
}

void AnimatorController::FieldRead(Part part, ReadContext& context) {
    read_[static_cast<int>(part)] = true;
    const std::string here = PartName(part);
    for (AnimatorProblem& p : ProblemsOfWhatIsRead()) {
        // The context already stands inside the field just read, so a problem under that field
        // loses its first token. One that lies elsewhere, such as a condition in layers read
        // before the parameters, is reported here with its full pointer in the text.
        if (!p.place.empty() && p.place.front() == here) {
            p.place.erase(p.place.begin());
            p.Report(context);
        } else {
            context.Error("at " + p.Pointer() + ", " + p.message);
        }
    }
}

void AnimatorController::AllFieldsRead(ReadContext& context) {
    // Counting every part as read releases the checks still waiting: a layer that names a trigger
    // in a file without "triggers" is reported now.
    for (bool& read : read_) read = true;
    // Reported from the file's root, each at its own place.
    for (const AnimatorProblem& p : ProblemsOfWhatIsRead()) p.Report(context);
    if (layers.empty()) context.Error("a controller needs at least one layer");
}

std::vector<AnimatorProblem> AnimatorController::Prepare() {
    std::vector<AnimatorProblem> problems;
    triggers.Check(problems);
    // Starting at 0 is right only because the list holds nothing but trigger problems so far; the
    // layers below need their own `from`.
    Prefix(problems, 0, {"triggers"});
    if (layers.empty()) problems.push_back({{"layers"}, "a controller needs at least one layer"});
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::size_t from = problems.size();
        layers[i].Resolve(problems);
        Prefix(problems, from, {"layers", std::to_string(i)});
    }
    // Asks for every check directly, past the read_ and layerNamesChecked_ bookkeeping, since the
    // definition may have changed after it was read.
    CheckNames(AnimatorLayer::kFloats | AnimatorLayer::kTriggers, true, problems);
    for (const AnimatorProblem& p : problems)
        Log::Error(ContentError{Where(), p.Pointer(), p.message}.ToString());
    // Reached with problems too: a parameter, trigger or target state that was not found holds
    // index -1, and an unknown entry falls back to state 0.
    prepared_ = true;
    ++version_;
    return problems;
}

}  // namespace engine
