#pragma once

#include "engine/reflect/ContentError.h"
#include "engine/reflect/ReadContext.h"

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ContentLibrary;
class GameObject;
class Runtime;
class Transform;

// Makes scene objects from content JSON under a parent: plain objects with their components and
// children, and template instances (a copy of the template's prototype with overrides applied).
// Field values are read straight into the new components; references and hook bindings wait in
// the ReadContext for ReferenceResolver, since their targets may come later in the file. The
// parent is always under a hidden holder, so nothing made here wakes.
class ObjectReader {
public:
    // `otherFiles` receives the errors of templates loaded on the way. `forTemplate`: every
    // component must be copyable, since a template is only ever used through copies.
    ObjectReader(ContentLibrary& library, ReadContext& context, std::vector<ContentError>& otherFiles,
                 bool forTemplate);

    // An object or a template instance, made as the last child of `parent`; `defaultName` names an
    // object that has no "name". Null when nothing could be made (the reason is in the context).
    GameObject* Read(const nlohmann::json& value, Transform& parent,
                     const std::string& defaultName = "GameObject");
    // How many objects were made so far (copies of templates included).
    std::size_t ObjectsMade() const { return made_; }

    // Objects under `children` deeper than this are refused: no level comes near it, and each level
    // of the tree costs stack in the readers and in the runtime's walks over it.
    static constexpr std::size_t kMaxDepth = 64;

private:
    GameObject* ReadObject(const nlohmann::json& value, Transform& parent, const std::string& defaultName);
    GameObject* ReadInstance(const nlohmann::json& value, Transform& parent);
    void ReadProperties(const nlohmann::json& value, GameObject& object);
    void ReadTransform(const nlohmann::json& value, Transform& transform);
    void ReadComponents(const nlohmann::json& list, GameObject& object);
    void ReadComponent(const nlohmann::json& value, GameObject& object);
    void ReadChildren(const nlohmann::json& list, GameObject& object);
    void ReadOverride(const nlohmann::json& value, GameObject& root);
    void ReadFieldOverrides(const nlohmann::json& list, GameObject& object);
    const GameObject* Template(const std::string& name);
    template <class Each>
    void ForEachIn(const nlohmann::json& list, const char* what, const Each& each);

    ContentLibrary& library_;
    Runtime& runtime_;
    ReadContext& context_;
    std::vector<ContentError>& otherFiles_;
    bool forTemplate_;
    std::size_t made_ = 0;
    std::size_t depth_ = 0;
    // Templates met in this file that did not load, reported once each.
    std::map<std::string, bool> failedTemplates_;
    // Fields of existing components already overridden in this file, with where. A second read
    // would replace a list whose elements references of the first read still wait to fill.
    std::map<std::pair<const void*, std::string>, std::string> overridden_;
};

}  // namespace engine
