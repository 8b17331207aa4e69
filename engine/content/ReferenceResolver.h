#pragma once

#include "engine/reflect/ArgValue.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ParamType.h"
#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;
class GameObject;
class Object;

// Resolves what a ReadContext collected once every object of its file exists:
// - references: "Level/Colony" (an object, by names from the file's roots), "Level/Colony#Type"
//   (its first component of that registered type or a derived one), "values/Followers" (an
//   asset), "template:Pickups/Follower" (a template's prototype, "#Type" for its component);
// - hook bindings: the target (an object path means the object itself, whose operations are
//   GameObject's), the operation by name on the target's registered type, and either the hook's
//   own argument or a constant "argument" read for the operation's parameter.
// Every problem is reported at its place; a binding with a problem is not made.
class ReferenceResolver {
public:
    // `roots`: where paths start (a scene's roots, or a template's root). Assets have none: they
    // may refer only to assets and templates.
    ReferenceResolver(ContentLibrary& library, std::vector<GameObject*> roots);

    // `errors` gets this file's problems, `otherFiles` those of assets and templates loaded here.
    void Resolve(ReadContext& context, std::vector<ContentError>& errors,
                 std::vector<ContentError>& otherFiles);

private:
    // What a path names, or null with `error` set.
    struct Found {
        Object* object = nullptr;
        GameObject* gameObject = nullptr;  // the object named, or the one the component is on
        bool component = false;            // "#Type" was given
        std::string error;
    };
    Found FindPath(const std::string& path, std::vector<ContentError>& otherFiles);
    Found FindTemplate(const std::string& name, std::vector<ContentError>& otherFiles);
    Found FindComponent(Found found, const std::string& typeName);

    void ResolveReference(ReadContext::PendingReference& reference, const std::string& file,
                          std::vector<ContentError>& errors, std::vector<ContentError>& otherFiles);
    void ResolveBinding(ReadContext::PendingBinding& binding, const std::string& file,
                        std::vector<ContentError>& errors, std::vector<ContentError>& otherFiles);
    // A constant argument for `param`, or false with the errors reported.
    bool ReadArgument(const nlohmann::json& value, const ParamType& param, ArgValue& out,
                      const std::string& file, const std::string& pointer, std::vector<ContentError>& errors,
                      std::vector<ContentError>& otherFiles);
    Object* LoadAsset(const std::string& path, std::string& error, std::vector<ContentError>& otherFiles);

    ContentLibrary& library_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
