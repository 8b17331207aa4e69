/*
 * Works through the references and hook bindings a ReadContext has queued, turning path strings
 * into objects and handing them back through each entry's assign or add callback. Paths split
 * three ways: assets go to LoadAsset, "template:" paths to FindTemplate, and the rest are walked
 * by name from the roots. A "#Type" suffix then narrows the object found to one of its components.
 * The lookups pass failure up as a null object with an error text, and the callers attach the
 * place in the file. Errors from inside loaded assets and templates are kept in a separate list.
 */
#include "engine/content/ReferenceResolver.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPath.h"
#include "engine/content/ContentSyntax.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/OperationBinding.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

constexpr std::string_view kTemplatePrefix = "template:";

// A starts-with test: rfind with position 0 can match only at the very start, so
// "Level/template:x" is not a template path.
bool IsTemplatePath(const std::string& path) { return path.rfind(kTemplatePrefix, 0) == 0; }

// "Level/Colony#Healthy" -> "Level/Colony" and "Healthy".
std::pair<std::string, std::string> SplitType(const std::string& path) {
    // Only the first '#' splits. "Level/Colony#" gives an empty type name, which callers treat
    // like no suffix at all.
    std::size_t hash = path.find('#');
    if (hash == std::string::npos) return {path, {}};
    return {path.substr(0, hash), path.substr(hash + 1)};
}

// For messages only. Uses the registered name of the object's actual type, or its C++ type name
// when it is not registered.
std::string TypeNameOf(const Object* object) {
    if (object == nullptr) return "nothing";
    const TypeInfo* type = TypeRegistry::Of(*object);
    return type ? type->Name() : ObjectTypeName(typeid(*object));
}

// How a parameter is named in messages: "int", "GameObject".
std::string Describe(const ParamType& param) {
    if (param.kind == ArgKind::Object && param.objectType != nullptr)
        return ObjectTypeName(*param.objectType);
    return ArgKindName(param.kind);
}

// Starts at the type itself and walks up its bases, so the suggestion for a misspelt operation can
// also offer inherited ones.
std::vector<std::string> OperationNames(const TypeInfo& type) {
    std::vector<std::string> out;
    for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
        for (const OperationInfo& op : t->Operations()) out.push_back(op.name);
    }
    return out;
}

// Reads a constant through the codec of T. Failure is seen by the error count growing during the
// read, and `out` is written only on success, so a failed read leaves it as it was.
template <class T>
bool ReadConstant(const nlohmann::json& value, ArgValue& out, ReadContext& scratch) {
    T v{};
    const std::size_t before = scratch.Errors().size();
    CodecFor<T>().Read(value, &v, scratch);
    if (scratch.Errors().size() != before) return false;
    out = v;
    return true;
}

// Asset itself is tested directly, so a parameter declared as plain Asset counts without a
// registry lookup. Other types count only if they are registered as assets.
bool IsAssetType(const std::type_info& type) {
    if (type == typeid(Asset)) return true;
    const TypeInfo* info = TypeRegistry::Find(type);
    return info != nullptr && info->GetKind() == TypeInfo::Kind::Asset;
}

}  // namespace

ReferenceResolver::ReferenceResolver(ContentLibrary& library, std::vector<GameObject*> roots)
    : library_(library), roots_(std::move(roots)) {}

// Must run after the file's objects have been made, since paths are looked up among live objects.
// A failed entry adds its error and the loop goes on, so one pass reports the problems of the
// whole file.
void ReferenceResolver::Resolve(ReadContext& context, std::vector<ContentError>& errors,
                                std::vector<ContentError>& otherFiles) {
    for (ReadContext::PendingReference& reference : context.References())
        ResolveReference(reference, context.File(), errors, otherFiles);
    for (ReadContext::PendingBinding& binding : context.Bindings())
        ResolveBinding(binding, context.File(), errors, otherFiles);
}

// Callers test found.object for null to detect failure. Template paths are taken out before the
// roots are checked, because an asset has no roots but may still refer to templates.
ReferenceResolver::Found ReferenceResolver::FindPath(const std::string& path,
                                                     std::vector<ContentError>& otherFiles) {
    if (IsTemplatePath(path)) return FindTemplate(path.substr(kTemplatePrefix.size()), otherFiles);
    auto [objectPath, typeName] = SplitType(path);
    Found found;
    if (roots_.empty()) {
        found.error =
            "an asset can refer only to assets and to templates (\"template:Name\"), not to '" + path + "'";
        return found;
    }
    if (objectPath.empty()) {
        found.error = "the path names no object";
        return found;
    }
    // For a path without '/', slash is npos: substr then returns the whole path, and the child
    // loop below does not run.
    std::size_t slash = objectPath.find('/');
    std::string first = objectPath.substr(0, slash);
    GameObject* object = nullptr;
    // Among roots with the same name the first in order wins.
    for (GameObject* root : roots_) {
        if (root->Name() == first) {
            object = root;
            break;
        }
    }
    if (object == nullptr) {
        found.error = "there is no object '" + first + "' at the top of this file";
        return found;
    }
    // Then child by child, to say where the path stops matching.
    std::size_t start = slash;
    // `start` is the slash before the current name and `end` the one after it, or npos for the
    // last name. In "Level/Colony/Nest", start 5 and end 12 give the 6 characters "Colony"; then
    // start 12 and no further slash give "Nest".
    while (start != std::string::npos) {
        std::size_t end = objectPath.find('/', start + 1);
        std::string name =
            objectPath.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        Transform* child = object->GetTransform()->Find(name);
        // The empty name catches doubled and trailing slashes: "Level/" is reported as 'Level'
        // having no child ''.
        if (name.empty() || child == nullptr) {
            found.error = "'" + objectPath.substr(0, start) + "' has no child '" + name + "'";
            return found;
        }
        object = child->GetGameObject();
        start = end;
    }
    found.object = object;
    found.gameObject = object;
    if (!typeName.empty()) return FindComponent(found, typeName);
    return found;
}

// Takes the path with its "template:" prefix already removed. The result is the prototype itself,
// not a copy of it, or one of its components when "#Type" is given.
ReferenceResolver::Found ReferenceResolver::FindTemplate(const std::string& reference,
                                                         std::vector<ContentError>& otherFiles) {
    auto [name, typeName] = SplitType(reference);
    Found found;
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        found.error = "template name refused: " + problem;
        return found;
    }
    ContentLibrary::TemplateResult result = library_.ReferTemplate(name);
    // The template's own errors go to `otherFiles`, while this file gets one short error at the
    // place that refers to it. LoadAsset reports in the same way.
    if (!result.Succeeded()) {
        otherFiles.insert(otherFiles.end(), result.errors.begin(), result.errors.end());
        found.error = "template '" + name + "' did not load";
        return found;
    }
    found.object = result.prototype;
    found.gameObject = result.prototype;
    if (!typeName.empty()) return FindComponent(found, typeName);
    return found;
}

// Needs found.gameObject set. `found` is a copy that is narrowed and returned; on failure its
// object is cleared, since it still points at the GameObject and callers would take that for
// success.
ReferenceResolver::Found ReferenceResolver::FindComponent(Found found, const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (type == nullptr || type->GetKind() != TypeInfo::Kind::Component) {
        found.object = nullptr;
        found.error = "unknown component type '" + typeName + "'" +
                      ContentSyntax::Suggest(typeName, ContentSyntax::TypeNames(TypeInfo::Kind::Component));
        return found;
    }
    // Takes the first component in order that converts to the type, so a component of a derived
    // type can match too.
    for (const auto& c : found.gameObject->Components()) {
        if (type->FromObject(c.get()) != nullptr) {
            found.object = c.get();
            found.component = true;
            return found;
        }
    }
    found.object = nullptr;
    found.error = "'" + found.gameObject->Name() + "' has no " + typeName;
    return found;
}

// Returns the asset whatever its type; matching it to the field or parameter is left to the
// caller. Null comes with `error` set.
Object* ReferenceResolver::LoadAsset(const std::string& path, std::string& error,
                                     std::vector<ContentError>& otherFiles) {
    if (IsTemplatePath(path)) {
        error = "a template is not an asset";
        return nullptr;
    }
    if (std::string problem = ContentPath::Problem(path); !problem.empty()) {
        error = "asset path refused: " + problem;
        return nullptr;
    }
    ContentLibrary::AssetResult result = library_.LoadAsset(path);
    if (!result.Succeeded()) {
        otherFiles.insert(otherFiles.end(), result.errors.begin(), result.errors.end());
        error = "asset '" + path + "' did not load";
        return nullptr;
    }
    return result.asset;
}

// Fills one field, or reports why it could not. reference.assign returns false when the object
// does not fit the field's type, so it also serves as the type check.
void ReferenceResolver::ResolveReference(ReadContext::PendingReference& reference, const std::string& file,
                                         std::vector<ContentError>& errors,
                                         std::vector<ContentError>& otherFiles) {
    const std::string& path = reference.path;
    const std::string wanted = ObjectTypeName(*reference.type);
    auto fail = [&](const std::string& message) { errors.push_back({file, reference.pointer, message}); };

    if (reference.kind == RefKind::Asset) {
        std::string error;
        Object* asset = LoadAsset(path, error, otherFiles);
        if (asset == nullptr) return fail(error);
        if (!reference.assign(asset)) fail("'" + path + "' is a " + TypeNameOf(asset) + ", not a " + wanted);
        return;
    }
    Found found = FindPath(path, otherFiles);
    if (found.object == nullptr) return fail(found.error);
    // Skipped when the path had "#Type": that component was chosen explicitly, so it either fits
    // the field or is an error, and no other component is tried.
    if (!found.component && reference.kind == RefKind::Component) {
        // An object stands for its first component of the field's type.
        for (const auto& c : found.gameObject->Components()) {
            if (reference.assign(c.get())) return;
        }
        return fail("'" + path + "' has no " + wanted);
    }
    if (!reference.assign(found.object))
        fail("'" + path + "' is a " + TypeNameOf(found.object) + ", not a " + wanted);
}

// Checks run from target to operation to argument, and each failure returns at once, so a binding
// yields errors from its first failing step only. The suffix given to `fail` points at the key at
// fault; an empty one points at the whole binding.
void ReferenceResolver::ResolveBinding(ReadContext::PendingBinding& binding, const std::string& file,
                                       std::vector<ContentError>& errors,
                                       std::vector<ContentError>& otherFiles) {
    const std::string& target = binding.target;
    const std::string& operation = binding.operation;
    auto fail = [&](const std::string& where, const std::string& message) {
        errors.push_back({file, binding.pointer + where, message});
    };

    // Tested before FindPath, which would accept the path and load the template.
    if (IsTemplatePath(target))
        return fail("/target", "a binding's target is an object or a component of this file");
    Found found = FindPath(target, otherFiles);
    if (found.object == nullptr) return fail("/target", found.error);
    // Looked up by the object's actual type, so a path without "#Type" offers the operations of
    // GameObject, not those of its components.
    const TypeInfo* type = TypeRegistry::Of(*found.object);
    if (type == nullptr)
        return fail("/target", "'" + target + "' is of a type that registered no operations");
    const TypeInfo* owner = nullptr;
    const OperationInfo* op = type->FindOperation(operation, &owner);
    if (op == nullptr) {
        return fail("/operation", type->Name() + " has no operation '" + operation + "'" +
                                      ContentSyntax::Suggest(operation, OperationNames(*type)));
    }

    ArgValue constant;
    bool passHookArgument = false;
    // A null pointer means no argument was given. A JSON null is still an argument, and
    // ReadArgument accepts it for object parameters.
    if (const nlohmann::json* argument = binding.argument.get()) {
        if (op->param.kind == ArgKind::None)
            return fail("/argument", "'" + operation + "' takes no argument; remove \"argument\"");
        if (!ReadArgument(*argument, op->param, constant, file, binding.pointer + "/argument", errors,
                          otherFiles))
            return;
    } else if (op->param.kind != ArgKind::None) {
        // Without a constant, the hook must supply the value, which takes both a converter and a
        // hook that has a parameter.
        const bool passable = binding.toArg != nullptr && binding.hookParam.kind != ArgKind::None;
        if (!passable) {
            return fail("", "'" + operation + "' takes " + Describe(op->param) +
                                " but the hook passes nothing it can take; give an \"argument\"");
        }
        // Objects are checked for their exact type when the hook fires.
        if (binding.hookParam.kind != op->param.kind) {
            return fail("", "'" + operation + "' takes " + Describe(op->param) + " but the hook passes " +
                                Describe(binding.hookParam) +
                                "; give an \"argument\" or bind an operation that takes " +
                                Describe(binding.hookParam));
        }
        // Here the kinds are equal. No conversion is made between kinds, so a hook passing an int
        // cannot feed an operation that takes a float.
        passHookArgument = true;
    }
    // Reached only when every check has passed. `constant` stays default when the hook's argument
    // is used or the operation takes none.
    binding.add(found.object,
                std::make_unique<OperationBinding>(owner, op, std::move(constant), passHookArgument, binding.toArg));
}

// Plain values go through ReadConstant and share the error copying at the end. Object parameters
// report straight into `errors` and return from their own case.
bool ReferenceResolver::ReadArgument(const nlohmann::json& value, const ParamType& param, ArgValue& out,
                                     const std::string& file, const std::string& pointer,
                                     std::vector<ContentError>& errors,
                                     std::vector<ContentError>& otherFiles) {
    // Collects codec errors apart from the file's context, so that they can be given their full
    // place before they are reported.
    ReadContext scratch(file);
    bool read = false;
    switch (param.kind) {
        case ArgKind::None:
            return true;
        case ArgKind::Bool:
            read = ReadConstant<bool>(value, out, scratch);
            break;
        case ArgKind::Int:
            read = ReadConstant<int>(value, out, scratch);
            break;
        case ArgKind::Float:
            read = ReadConstant<float>(value, out, scratch);
            break;
        case ArgKind::String:
            read = ReadConstant<std::string>(value, out, scratch);
            break;
        case ArgKind::Vector3:
            read = ReadConstant<Vector3>(value, out, scratch);
            break;
        case ArgKind::Color:
            read = ReadConstant<Color>(value, out, scratch);
            break;
        case ArgKind::Object: {
            if (value.is_null()) {
                out = Ref<Object>();
                return true;
            }
            if (!value.is_string()) {
                errors.push_back({file, pointer, "expected a path or null, got " + DescribeJson(value)});
                return false;
            }
            const std::string path = value.get<std::string>();
            const std::string wanted = Describe(param);
            Object* object = nullptr;
            // A template path given for an asset parameter goes to FindPath instead, and the
            // prototype it finds is then refused by the type check below.
            if (param.objectType != nullptr && IsAssetType(*param.objectType) && !IsTemplatePath(path)) {
                std::string error;
                object = LoadAsset(path, error, otherFiles);
                if (object == nullptr) {
                    errors.push_back({file, pointer, error});
                    return false;
                }
            } else {
                Found found = FindPath(path, otherFiles);
                if (found.object == nullptr) {
                    errors.push_back({file, pointer, found.error});
                    return false;
                }
                object = found.object;
                // The named object comes first, so a parameter that accepts a GameObject gets the
                // GameObject. If no component fits either, `object` is unchanged and the check
                // below reports it.
                if (!param.Accepts(Ref<Object>(object)) && !found.component) {
                    // An object stands for its first component of the parameter's type.
                    for (const auto& c : found.gameObject->Components()) {
                        if (param.Accepts(Ref<Object>(c.get()))) {
                            object = c.get();
                            break;
                        }
                    }
                }
            }
            // The one type check shared by assets, objects and components chosen with "#Type",
            // none of which has been matched to the parameter for certain before this.
            if (!param.Accepts(Ref<Object>(object))) {
                errors.push_back(
                    {file, pointer, "'" + path + "' is a " + TypeNameOf(object) + ", not a " + wanted});
                return false;
            }
            out = Ref<Object>(object);
            return true;
        }
    }
    // Error places in `scratch` are relative to the argument, so the argument's own place is put
    // in front.
    for (const ContentError& e : scratch.Errors()) errors.push_back({file, pointer + e.pointer, e.message});
    return read;
}

}  // namespace engine
