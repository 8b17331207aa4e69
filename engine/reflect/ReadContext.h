#pragma once

#include "engine/core/Object.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ParamType.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class EventBinding;

// What a reference in content points into.
enum class RefKind {
    SceneObject,  // an object of the scene or template being read, by path ("Level/Colony")
    Component,    // a component of one, by path and type ("Level/Colony#ResourcesCheckArea")
    Asset,        // a configuration asset, by path under the assets folder ("values/Followers")
};

// Reading state of one content file: where we are in it (as a JSON pointer), what went wrong,
// and the references and hook bindings that can only be resolved once every object exists.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    // A reference waiting for its target. `assign` returns false when the object found is of the
    // wrong type.
    struct PendingReference {
        std::string pointer;
        std::string path;  // as written
        RefKind kind;
        const std::type_info* type;
        std::function<bool(Object*)> assign;
    };
    // A content binding waiting for its target: its "target", "operation" and maybe "argument".
    struct PendingBinding {
        std::string pointer;
        std::string target;
        std::string operation;
        std::shared_ptr<const nlohmann::json> argument;  // none when the binding gives none
        ParamType hookParam;                         // what the hook passes
        std::function<ArgValue(const void*)> toArg;  // the hook's argument as an ArgValue
        std::function<void(const Object* target, std::unique_ptr<EventBinding>)> add;
    };

    const std::string& File() const { return file_; }
    std::string Pointer() const;
    void Error(const std::string& message);
    const std::vector<ContentError>& Errors() const { return errors_; }
    bool Failed() const { return !errors_.empty(); }

    void AddReference(PendingReference reference) { references_.push_back(std::move(reference)); }
    void AddBinding(PendingBinding binding) { bindings_.push_back(std::move(binding)); }
    std::vector<PendingReference>& References() { return references_; }
    std::vector<PendingBinding>& Bindings() { return bindings_; }

    // Steps into a member or an element for as long as it lives: `ReadContext::Step s(ctx, "speed");`
    class Step {
    public:
        Step(ReadContext& context, std::string token);
        Step(ReadContext& context, std::size_t index);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadContext& context_;
    };

private:
    std::string file_;
    std::vector<std::string> path_;
    std::vector<ContentError> errors_;
    std::vector<PendingReference> references_;
    std::vector<PendingBinding> bindings_;
};

// "a string", "a number", ... for messages.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine
