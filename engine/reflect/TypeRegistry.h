#pragma once

#include "engine/reflect/TypeInfo.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;

// Every registered type, by content name and by C++ type. Types register once, at start-up, from
// their own source files; the registry lives for the whole process (it is not runtime state).
class TypeRegistry {
public:
    // Adds a type; a second type with the same name or C++ type is refused (and reported at the
    // first lookup through DuplicateNames()).
    static TypeInfo& Add(std::unique_ptr<TypeInfo> type);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(const std::type_info& type);
    static const TypeInfo* Find(std::type_index type);
    // The registered type of an object's most derived class, or of its nearest registered base.
    static const TypeInfo* Of(const Object& object);
    static std::vector<const TypeInfo*> All();
    // Names registered twice; a healthy build has none (the validator reports them).
    static const std::vector<std::string>& DuplicateNames();

private:
    struct Storage;
    static Storage& Get();
};

}  // namespace engine
