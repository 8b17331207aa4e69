/*
 * Tests whether an argument value fits a declared parameter, and words that parameter for
 * messages. Accepts compares the kind with the alternative the variant holds, while Describe leans
 * on ObjectTypeName to turn a C++ type into a name.
 */
#include "engine/reflect/ParamType.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

bool ParamType::Accepts(const ArgValue& value) const {
    switch (kind) {
        case ArgKind::None: return std::holds_alternative<std::monostate>(value);
        case ArgKind::Bool: return std::holds_alternative<bool>(value);
        case ArgKind::Int: return std::holds_alternative<int>(value);
        case ArgKind::Float: return std::holds_alternative<float>(value);
        case ArgKind::String: return std::holds_alternative<std::string>(value);
        case ArgKind::Vector3: return std::holds_alternative<Vector3>(value);
        case ArgKind::Color: return std::holds_alternative<Color>(value);
        // The variant holds a plain Object reference whatever the class, so the class needs its
        // own test; without an acceptsObject function every object fits.
        case ArgKind::Object:
            return std::holds_alternative<Ref<Object>>(value) &&
                   (acceptsObject == nullptr || acceptsObject(std::get<Ref<Object>>(value).Get()));
    }
    return false;
}

std::string ParamType::Describe() const {
    if (kind == ArgKind::Object) return objectType == nullptr ? "an object" : "a " + ObjectTypeName(*objectType);
    if (kind == ArgKind::None) return "nothing";
    return std::string("a ") + ArgKindName(kind);
}

std::string ObjectTypeName(const std::type_info& type) {
    // The registered name wins; the last resort, type.name(), is implementation-defined text and
    // may be mangled.
    if (const TypeInfo* info = TypeRegistry::Find(type)) return info->Name();
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Component)) return "Component";
    if (type == typeid(Object)) return "object";
    return type.name();
}

}  // namespace engine
