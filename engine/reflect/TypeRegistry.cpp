/*
 * Keeps one process-wide store of type descriptions and answers lookups by name, by C++ type and
 * by live object. Add takes ownership and fills both indexes together; the Find overloads read one
 * index each, and Of tries the exact C++ type before scanning for a base. The pointers handed out
 * point into the store, which never drops an entry.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Object.h"

#include <map>
#include <string>
#include <unordered_map>

namespace engine {

struct TypeRegistry::Storage {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::vector<std::string> duplicates;
};

TypeRegistry::Storage& TypeRegistry::Get() {
    // Built on the first call, so a registration that runs during static initialisation finds it
    // ready whatever order the source files start in.
    static Storage storage;
    return storage;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    Storage& s = Get();
    // Taken before the move empties `type`; the TypeInfo stays at its heap address when the vector
    // grows.
    TypeInfo& added = *type;
    s.types.push_back(std::move(type));
    // A clash on either key refuses both, so the two maps hold the same types.
    if (s.byName.contains(added.Name()) || s.byType.contains(added.Type())) {
        s.duplicates.push_back(added.Name());
        return added;  // kept alive for its builder, but never found
    }
    s.byName.emplace(added.Name(), &added);
    s.byType.emplace(added.Type(), &added);
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Storage& s = Get();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) { return Find(std::type_index(type)); }

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Storage& s = Get();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& object) {
    if (const TypeInfo* exact = Find(typeid(object))) return exact;
    // An unregistered subclass: the deepest registered type the object is.
    const TypeInfo* best = nullptr;
    int bestDepth = -1;
    for (const auto& [type, info] : Get().byType) {
        if (info->FromObject(const_cast<Object*>(&object)) == nullptr) continue;
        int depth = 0;
        for (const TypeInfo* t = info->Base(); t != nullptr; t = t->Base()) ++depth;
        // Depth counts the bases above a type: one with two bases above it beats one with a single
        // base. Starting at -1 lets a type without a base win.
        if (depth > bestDepth) {
            best = info;
            bestDepth = depth;
        }
    }
    return best;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    // Walking the map gives the types sorted by name, without the refused ones.
    for (const auto& [name, info] : Get().byName) out.push_back(info);
    return out;
}

const std::vector<std::string>& TypeRegistry::DuplicateNames() { return Get().duplicates; }

}  // namespace engine
