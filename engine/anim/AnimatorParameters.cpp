/*
 * Keeps float parameters as a list of named entries, where an entry's position is the index that
 * conditions store. In content they are an object of names and starting values, which the codec
 * reads into a temporary list before it replaces the old entries and tells the owner.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Codecs.h"

#include <nlohmann/json.hpp>

namespace engine {

// A known name keeps its position, so indices resolved earlier still fit; a new one goes to the
// end.
void AnimatorParameters::Set(const std::string& name, float value) {
    const int index = Find(name);
    if (index >= 0) {
        entries[index].value = value;
        return;
    }
    entries.push_back({name, value});
}

int AnimatorParameters::Find(std::string_view name) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Codec<AnimatorParameters>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    if (!v.is_object())
        return context.Error("expected an object of parameter names and starting values, got " +
                             DescribeJson(v));
    AnimatorParameters read;
    for (auto it = v.begin(); it != v.end(); ++it) {
        ReadContext::Step step(context, it.key());
        if (it.key().empty()) {
            context.Error("a parameter needs a name");
            continue;
        }
        double value = 0;
        // A value that is not read as a number leaves its parameter undeclared.
        if (codec_detail::ReadNumber(it.value(), value, context))
            read.Set(it.key(), static_cast<float>(value));
    }
    auto& out = *static_cast<AnimatorParameters*>(target);
    // Moves the entries alone, because assigning the whole of `read` would overwrite `owner` as
    // well.
    out.entries = std::move(read.entries);
    if (out.owner != nullptr) out.owner->FieldRead(AnimatorController::Part::Parameters, context);
}

void Codec<AnimatorParameters>::WriteTo(const void* source, nlohmann::json& out) const {
    out = nlohmann::json::object();
    for (const AnimatorParameters::Entry& e : static_cast<const AnimatorParameters*>(source)->entries)
        out[e.name] = e.value;
}

}  // namespace engine
