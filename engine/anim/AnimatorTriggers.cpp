/*
 * Reads, checks and writes a controller's trigger names as a plain list of strings. A read
 * replaces the old names, reports faulty ones and tells the owner last, when the new list is in
 * place.
 */
#include "engine/anim/AnimatorTriggers.h"

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Codecs.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

void AnimatorTriggers::Check(std::vector<AnimatorProblem>& problems) const {
    for (std::size_t i = 0; i < size(); ++i) {
        const std::string& name = (*this)[i];
        // Only the names before this one are searched, so ["Hit", "Hit"] gives one problem, at
        // index 1.
        if (name.empty())
            problems.push_back({{std::to_string(i)}, "a trigger needs a name"});
        else if (std::find(begin(), begin() + static_cast<std::ptrdiff_t>(i), name) !=
                 begin() + static_cast<std::ptrdiff_t>(i))
            problems.push_back({{std::to_string(i)}, "the trigger '" + name + "' is listed twice"});
    }
}

void Codec<AnimatorTriggers>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    auto& out = *static_cast<AnimatorTriggers*>(target);
    std::vector<std::string> names;
    CodecFor<std::vector<std::string>>().Read(v, &names, context);
    // Assigns just the strings, which leaves `owner` as it was. Faulty names stay in the list, so
    // positions match the content.
    out.assign(names.begin(), names.end());
    std::vector<AnimatorProblem> problems;
    out.Check(problems);
    for (const AnimatorProblem& p : problems) p.Report(context);
    if (out.owner != nullptr) out.owner->FieldRead(AnimatorController::Part::Triggers, context);
}

void Codec<AnimatorTriggers>::WriteTo(const void* source, nlohmann::json& out) const {
    const auto& names = *static_cast<const AnimatorTriggers*>(source);
    out = nlohmann::json(std::vector<std::string>(names.begin(), names.end()));
}

}  // namespace engine
