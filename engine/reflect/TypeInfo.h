#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Members.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Asset;
class Object;

// One registered type: a component, a configuration asset, a record embedded in them, or an
// enumeration. Made by the builders in Reflect.h, found through TypeRegistry.
class TypeInfo {
public:
    enum class Kind { Component, Asset, Record, Enum };

    TypeInfo(std::string name, Kind kind, std::type_index type) : name_(std::move(name)), kind_(kind), type_(type) {}

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    std::type_index Type() const { return type_; }
    // The registered base type, or none (the base may register after this type; it is found on
    // first use).
    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;

    // Members, looked up on this type first and then its bases. `owner` tells which type
    // registered the member, so the right `self` pointer can be made with owner->FromObject.
    const FieldInfo* FindField(std::string_view name, const TypeInfo** owner = nullptr) const;
    const HookInfo* FindHook(std::string_view name, const TypeInfo** owner = nullptr) const;
    const OperationInfo* FindOperation(std::string_view name, const TypeInfo** owner = nullptr) const;
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const std::vector<HookInfo>& Hooks() const { return hooks_; }
    const std::vector<OperationInfo>& Operations() const { return operations_; }

    // Objects: the registered type's own pointer inside an object, or null when it is not one.
    void* FromObject(Object* object) const { return fromObject_ ? fromObject_(object) : nullptr; }
    // Components: a new one with its defaults, ready for GameObject::AddComponent.
    std::unique_ptr<Component> CreateComponent() const { return createComponent_ ? createComponent_() : nullptr; }
    std::uint8_t Moments() const { return moments_; }
    Component::CloneFunction Clone() const { return clone_; }
    // Assets: a new one with its defaults.
    std::unique_ptr<Asset> CreateAsset() const { return createAsset_ ? createAsset_() : nullptr; }
    // Records: a value with its defaults, written as JSON (also the defaults of components/assets).
    nlohmann::json Defaults() const;

    // Enumerations: names and numbers in declaration order.
    struct EnumValue {
        std::string name;
        std::int64_t number;
    };
    const std::vector<EnumValue>& EnumValues() const { return enumValues_; }
    std::optional<std::int64_t> EnumNumber(std::string_view name) const;
    const std::string* EnumName(std::int64_t number) const;

private:
    template <class T>
    friend class Reflect;
    template <class E>
    friend class ReflectEnum;

    // Writes into `out` (an object) the fields of `value`, registered on this type and its bases;
    // `object` is the same value as an Object, or null when the type is not one.
    void WriteFields(void* value, Object* object, nlohmann::json& out) const;

    std::string name_;
    Kind kind_;
    std::type_index type_;
    std::optional<std::type_index> baseType_;
    mutable const TypeInfo* base_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<HookInfo> hooks_;
    std::vector<OperationInfo> operations_;
    std::function<void*(Object*)> fromObject_;
    std::function<std::unique_ptr<Component>()> createComponent_;
    std::function<std::unique_ptr<Asset>()> createAsset_;
    std::function<void(nlohmann::json&)> defaults_;
    std::uint8_t moments_ = 0;
    Component::CloneFunction clone_ = nullptr;
    std::vector<EnumValue> enumValues_;
};

}  // namespace engine
