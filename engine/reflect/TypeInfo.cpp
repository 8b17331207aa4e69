/*
 * Answers questions about a registered type by walking from it up through its bases. Base resolves
 * the link to the parent on demand, and WriteFields, IsA and the Find methods all follow it, so
 * the most derived type is seen first.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/reflect/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace engine {

const TypeInfo* TypeInfo::Base() const {
    // Only a successful lookup is cached; while the base is unregistered this returns null and the
    // next call tries again.
    if (base_ == nullptr && baseType_) base_ = TypeRegistry::Find(*baseType_);
    return base_;
}

nlohmann::json TypeInfo::Defaults() const {
    // Starts as an empty object, so a type without a defaults function yields {} and not null.
    nlohmann::json out = nlohmann::json::object();
    if (defaults_) defaults_(out);
    return out;
}

void TypeInfo::WriteFields(void* value, Object* object, nlohmann::json& out) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
        // An object may hold each base at a different address, so every level asks for its own
        // pointer.
        void* self = object != nullptr ? t->FromObject(object) : value;
        if (self == nullptr) continue;
        for (const FieldInfo& f : t->Fields()) {
            // A name already written by a more derived type is kept. The test must come first,
            // since out[f.name] creates the key.
            if (!out.contains(f.name)) f.codec->WriteTo(f.address(self), out[f.name]);
        }
    }
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->Base()) {
        // Compares addresses, relying on one TypeInfo per type; a type counts as being itself.
        if (t == &other) return true;
    }
    return false;
}

namespace {

template <class Member>
const Member* FindIn(const TypeInfo* type, std::string_view name, const TypeInfo** owner,
                     const std::vector<Member>& (TypeInfo::*list)() const) {
    for (const TypeInfo* t = type; t != nullptr; t = t->Base()) {
        for (const Member& m : (t->*list)()) {
            if (m.name != name) continue;
            // Set only on a match; after a failed search the caller's owner keeps its old value.
            if (owner != nullptr) *owner = t;
            return &m;
        }
    }
    return nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name, const TypeInfo** owner) const {
    return FindIn(this, name, owner, &TypeInfo::Fields);
}

const HookInfo* TypeInfo::FindHook(std::string_view name, const TypeInfo** owner) const {
    return FindIn(this, name, owner, &TypeInfo::Hooks);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name, const TypeInfo** owner) const {
    return FindIn(this, name, owner, &TypeInfo::Operations);
}

std::optional<std::int64_t> TypeInfo::EnumNumber(std::string_view name) const {
    for (const EnumValue& v : enumValues_) {
        if (v.name == name) return v.number;
    }
    return std::nullopt;
}

const std::string* TypeInfo::EnumName(std::int64_t number) const {
    for (const EnumValue& v : enumValues_) {
        // When two names share a number, the one declared first is returned.
        if (v.number == number) return &v.name;
    }
    return nullptr;
}

}  // namespace engine
