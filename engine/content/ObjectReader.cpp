/*
 * Turns JSON into live objects under a given parent. Read chooses between a plain object and a
 * template instance; both take layer, active state and transform through ReadProperties. A plain
 * object then reads its components and children, while an instance applies overrides to its copy,
 * and these can lead back to ReadComponent and Read for additions. Errors go to context_ at the
 * place marked by the open Steps, and reading mostly carries on after one, so a returned object
 * does not mean that its content was free of errors. Errors from inside a template's own file go
 * to otherFiles_ instead.
 */
#include "engine/content/ObjectReader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentSyntax.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codecs.h"

namespace engine {

namespace {

// Counts the object itself and everything below it: a root with two children, one of which has a
// child of its own, gives 4.
std::size_t CountTree(const GameObject& object) {
    std::size_t n = 1;
    for (Transform* child : object.GetTransform()->Children()) n += CountTree(*child->GetGameObject());
    return n;
}

// True when the key is there and its value was read without an error. The outcome is told by
// whether the error count grew, and the value is read into a copy, so a missing or wrong member
// leaves out as it was. Callers rely on this by passing in the current value as the default.
template <class T>
bool ReadValue(const nlohmann::json& object, const char* key, T& out, ReadContext& context) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    ReadContext::Step step(context, key);
    const std::size_t before = context.Errors().size();
    T value = out;
    CodecFor<T>().Read(*it, &value, context);
    if (context.Errors().size() != before) return false;
    out = value;
    return true;
}

}  // namespace

ObjectReader::ObjectReader(ContentLibrary& library, ReadContext& context,
                           std::vector<ContentError>& otherFiles, bool forTemplate)
    : library_(library),
      runtime_(library.GetRuntime()),
      context_(context),
      otherFiles_(otherFiles),
      forTemplate_(forTemplate) {}

// A missing key counts as an empty list. The two Steps put errors from the callback at the key and
// index of the item, such as "children/3".
template <class Each>
void ObjectReader::ForEachIn(const nlohmann::json& value, const char* key, const Each& each) {
    auto it = value.find(key);
    if (it == value.end()) return;
    ReadContext::Step step(context_, key);
    if (!it->is_array()) {
        context_.Error(std::string("\"") + key + "\" is a list, got " + DescribeJson(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        ReadContext::Step item(context_, i);
        each((*it)[i]);
    }
}

GameObject* ObjectReader::Read(const nlohmann::json& value, Transform& parent,
                               const std::string& defaultName) {
    if (!value.is_object()) {
        context_.Error("expected an object, got " + DescribeJson(value));
        return nullptr;
    }
    // The key alone decides, whatever its value: {"template": 5} goes to ReadInstance, which
    // reports the wrong value there.
    if (value.contains("template")) return ReadInstance(value, parent);
    return ReadObject(value, parent, defaultName);
}

GameObject* ObjectReader::ReadObject(const nlohmann::json& value, Transform& parent,
                                     const std::string& defaultName) {
    ContentSyntax::CheckKeys(value, {"name", "layer", "active", "transform", "components", "children"},
                             "an object", context_);
    std::string name = defaultName;
    ReadValue(value, "name", name, context_);
    // Made before its components and children are read, because both need an object to attach to.
    // It stays even when they have errors.
    GameObject* object = runtime_.CreateGameObject(name, &parent);
    ++made_;
    ReadProperties(value, *object);
    ReadComponents(value, *object);
    // depth_ is the number of enclosing "children" lists, 0 for an object outside any. An object
    // at depth kMaxDepth is still made with its components, but its children are not; one without
    // a "children" key passes at that depth without an error.
    if (value.contains("children") && depth_ >= kMaxDepth) {
        ReadContext::Step step(context_, "children");
        context_.Error("children are nested more than " + std::to_string(kMaxDepth) +
                       " deep; the objects below are left out");
        return object;
    }
    ++depth_;
    ForEachIn(value, "children", [&](const nlohmann::json& child) { Read(child, *object->GetTransform()); });
    --depth_;
    return object;
}

GameObject* ObjectReader::ReadInstance(const nlohmann::json& value, Transform& parent) {
    ContentSyntax::CheckKeys(value, {"template", "name", "layer", "active", "transform", "overrides"},
                             "a template instance", context_);
    std::string name;
    // Without a readable template name there is nothing to copy, so the rest of the instance is
    // skipped and no object is made.
    if (!ReadValue(value, "template", name, context_)) return nullptr;
    const GameObject* prototype = nullptr;
    {
        // The Step closes before the other members are read; otherwise their errors would be
        // placed under "template".
        ReadContext::Step step(context_, "template");
        prototype = Template(name);
    }
    if (prototype == nullptr) return nullptr;
    // The changes below are made to the copy, so the prototype stays as it is for later instances.
    GameObject* copy = runtime_.Instantiate(*prototype, &parent);
    // One instance adds its whole tree to the count: a template of four objects adds 4, not 1.
    made_ += CountTree(*copy);
    std::string rename = copy->Name();
    if (ReadValue(value, "name", rename, context_)) copy->SetName(rename);
    ReadProperties(value, *copy);
    // Overrides come after the instance's own members, so an override without a path, which also
    // lands on the root, wins over them.
    ForEachIn(value, "overrides", [&](const nlohmann::json& entry) { ReadOverride(entry, *copy); });
    return copy;
}

// Starts from the object's current values and sets just what the JSON gives. That is why the same
// code serves a new object, a template copy and the target of an override.
void ObjectReader::ReadProperties(const nlohmann::json& value, GameObject& object) {
    int layer = object.Layer();
    if (ReadValue(value, "layer", layer, context_)) {
        if (layer < 0 || layer > 31) {
            // ReadValue has closed its own Step by now, so the range error needs a new one to land
            // on "layer". A value such as 32 is reported and the object keeps the layer it had.
            ReadContext::Step step(context_, "layer");
            context_.Error("layer " + std::to_string(layer) + " is outside 0 to 31");
        } else {
            object.SetLayer(layer);
        }
    }
    bool active = object.ActiveSelf();
    if (ReadValue(value, "active", active, context_)) object.SetActive(active);
    auto it = value.find("transform");
    if (it == value.end()) return;
    ReadContext::Step step(context_, "transform");
    ReadTransform(*it, *object.GetTransform());
}

void ObjectReader::ReadTransform(const nlohmann::json& value, Transform& transform) {
    if (!value.is_object()) {
        context_.Error("a transform is an object with \"position\", \"rotation\" and \"scale\", got " +
                       DescribeJson(value));
        return;
    }
    ContentSyntax::CheckKeys(value, {"position", "rotation", "scale"}, "a transform", context_);
    // The three parts are read independently: a bad rotation is reported and left alone, while
    // position and scale still apply.
    Vector3 position = transform.LocalPosition();
    if (ReadValue(value, "position", position, context_)) transform.SetLocalPosition(position);
    Quaternion rotation = transform.LocalRotation();
    if (ReadValue(value, "rotation", rotation, context_)) transform.SetLocalRotation(rotation);
    Vector3 scale = transform.LocalScale();
    if (ReadValue(value, "scale", scale, context_)) transform.SetLocalScale(scale);
}

void ObjectReader::ReadComponents(const nlohmann::json& value, GameObject& object) {
    ForEachIn(value, "components",
              [&](const nlohmann::json& component) { ReadComponent(component, object); });
}

void ObjectReader::ReadComponent(const nlohmann::json& value, GameObject& object) {
    // The order of the tests matters: value is const, and indexing a const JSON object with a
    // missing key is undefined, so contains has to come first.
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
        context_.Error("a component is an object with a \"type\" name and its field values");
        return;
    }
    const std::string typeName = value["type"].get<std::string>();
    const TypeInfo* type = nullptr;
    {
        ReadContext::Step step(context_, "type");
        type = ContentSyntax::FindType(typeName, TypeInfo::Kind::Component, context_);
        if (type == nullptr) return;
        // Transform passes FindType because it is registered as a component, so a second one has
        // to be turned away here.
        if (type->Type() == typeid(Transform)) {
            context_.Error("every object has its Transform; write its values under \"transform\"");
            return;
        }
        // Instances are made by copying the prototype, which needs the clone function. Content
        // outside templates may use components without one.
        if (forTemplate_ && type->Clone() == nullptr) {
            context_.Error(typeName + " cannot be copied, so it cannot be part of a template");
            return;
        }
    }
    std::unique_ptr<Component> component = type->CreateComponent();
    if (component == nullptr) {
        ReadContext::Step step(context_, "type");
        context_.Error(typeName +
                       " cannot be made from content (it is abstract or has no default constructor)");
        return;
    }
    // Fields are filled in before the component joins the object, so it arrives with its values
    // from the content. A wrong field is reported but does not keep the component out. "type" is
    // skipped because it names the type and is not a field.
    ContentSyntax::ReadFields(*type, *component, value, context_, "type");
    object.AddComponent(std::move(component), type->Moments(), type->Clone());
}

void ObjectReader::ReadOverride(const nlohmann::json& value, GameObject& root) {
    if (!value.is_object()) {
        context_.Error("an override is an object with a \"path\" and what it changes, got " +
                       DescribeJson(value));
        return;
    }
    ContentSyntax::CheckKeys(
        value, {"path", "name", "layer", "active", "transform", "components", "addComponents", "addChildren"},
        "an override", context_);
    std::string path;
    ReadValue(value, "path", path, context_);
    GameObject* target = &root;
    if (!path.empty()) {
        // Overrides apply in list order, so a path is looked up in the tree as the earlier entries
        // left it, with the children they added.
        Transform* found = root.GetTransform()->Find(path);
        if (found == nullptr) {
            ReadContext::Step step(context_, "path");
            context_.Error("the instance of '" + root.Name() + "' has no object at '" + path + "'");
            return;
        }
        target = found->GetGameObject();
    }
    std::string name = target->Name();
    if (ReadValue(value, "name", name, context_)) target->SetName(name);
    ReadProperties(value, *target);
    // Field overrides run before the additions, so they look among the components the target
    // already has and not those added by this same entry.
    ForEachIn(value, "components",
              [&](const nlohmann::json& fields) { ReadFieldOverrides(fields, *target); });
    ForEachIn(value, "addComponents",
              [&](const nlohmann::json& component) { ReadComponent(component, *target); });
    ForEachIn(value, "addChildren",
              [&](const nlohmann::json& child) { Read(child, *target->GetTransform()); });
}

void ObjectReader::ReadFieldOverrides(const nlohmann::json& value, GameObject& object) {
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
        context_.Error(
            "a component override is an object with a \"type\" name and the field values it changes");
        return;
    }
    const std::string typeName = value["type"].get<std::string>();
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    {
        ReadContext::Step step(context_, "type");
        type = ContentSyntax::FindType(typeName, TypeInfo::Kind::Component, context_);
        if (type == nullptr) return;
        // The first component that converts to the type is taken, so with several of one type the
        // order on the object decides.
        for (const auto& c : object.Components()) {
            if (type->FromObject(c.get()) != nullptr) {
                component = c.get();
                break;
            }
        }
        if (component == nullptr) {
            context_.Error("'" + object.Name() + "' has no " + typeName +
                           " to override; add one with \"addComponents\"");
            return;
        }
    }
    // Gathers just the fields this entry is the first to override. "type" is left out here, so
    // ReadFields needs no skip name.
    nlohmann::json fields = nlohmann::json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "type") continue;
        ReadContext::Step step(context_, it.key());
        // Keyed by component and field, with the place as value, so a clash is found even between
        // separate override entries. If two entries both set "speed" on one component, emplace
        // keeps the first place, the second entry is reported with that place, and the first value
        // stands. Equal fields on different instances do not clash, as their components differ.
        auto [place, added] = overridden_.emplace(std::make_pair(component, it.key()), context_.Pointer());
        if (!added) {
            context_.Error("'" + it.key() + "' of this " + typeName + " is already overridden at " +
                           place->second);
            continue;
        }
        fields[it.key()] = it.value();
    }
    ContentSyntax::ReadFields(*type, *component, fields, context_);
}

// Tries the cheap answers first: a template already loaded, then one known to have failed. A
// refused name is not remembered, so each use of it gets the full reason at its own place.
const GameObject* ObjectReader::Template(const std::string& name) {
    if (GameObject* loaded = library_.FindTemplate(name)) return loaded;
    if (failedTemplates_.contains(name)) {
        context_.Error("template '" + name + "' did not load");
        return nullptr;
    }
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        context_.Error("template name refused: " + problem);
        return nullptr;
    }
    ContentLibrary::TemplateResult result = library_.LoadTemplate(name);
    if (result.Succeeded()) return result.prototype;
    // Remembered so that the file is not loaded again for each later use. The first failure passes
    // on the template's own errors; later uses add just the short message at their place.
    failedTemplates_[name] = true;
    context_.Error("template '" + name + "' did not load");
    otherFiles_.insert(otherFiles_.end(), result.errors.begin(), result.errors.end());
    return nullptr;
}

}  // namespace engine
