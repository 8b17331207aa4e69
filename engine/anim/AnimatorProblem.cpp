/*
 * Turns a problem's place into text, or into a content error raised at that place.
 */
#include "engine/anim/AnimatorProblem.h"

#include "engine/reflect/ReadContext.h"

#include <memory>

namespace engine {

std::string AnimatorProblem::Pointer() const {
    std::string out;
    for (const std::string& token : place) out += "/" + token;
    return out.empty() ? "/" : out;
}

void AnimatorProblem::Report(ReadContext& context) const {
    // The steps are kept alive until Error has run, so the message lands at the nested place.
    std::vector<std::unique_ptr<ReadContext::Step>> steps;
    for (const std::string& token : place)
        steps.push_back(std::make_unique<ReadContext::Step>(context, token));
    context.Error(message);
}

}  // namespace engine
