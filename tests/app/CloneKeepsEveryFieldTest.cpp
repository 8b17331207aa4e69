#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueCodec.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A value of the same shape as `value` that differs from it, or none for shapes this cannot make
// up (references, lists, records): numbers move, flags flip, texts change.
std::optional<json> Different(const json& value) {
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.get<std::int64_t>() == 1 ? 2 : 1;
    if (value.is_number_float()) return value.get<double>() == 0.375 ? 0.625 : 0.375;
    if (value.is_string()) return value.get<std::string>() + "x";
    return std::nullopt;
}

struct Field {
    const engine::TypeInfo* owner;
    const engine::FieldInfo* info;
};

std::vector<Field> AllFields(const engine::TypeInfo& type) {
    std::vector<Field> fields;
    for (const engine::TypeInfo* t = &type; t != nullptr; t = t->Base())
        for (const engine::FieldInfo& f : t->Fields()) fields.push_back({t, &f});
    return fields;
}

json Encoded(const Field& field, engine::Object& object) {
    return field.info->codec->Write(field.info->address(field.owner->FromObject(&object)));
}

// A field registered for content but left out of a hand-written copy is silently dropped by every
// copy the game makes of a template. Each field that can take another value here gets one, and
// the copy must hold it.
TEST(CloneKeepsEveryFieldTest, EveryRegisteredFieldOfEveryComponentSurvivesAClone) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::GameObject* holder = runtime.CreateHiddenHolder("Originals");
    std::vector<std::string> dropped;
    int checked = 0;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        if (type->GetKind() != engine::TypeInfo::Kind::Component || type->Clone() == nullptr) continue;
        std::unique_ptr<engine::Component> made = type->CreateComponent();
        if (made == nullptr) continue;
        engine::GameObject* original = runtime.CreateGameObject(type->Name(), holder->GetTransform());
        engine::Component* component =
            original->AddComponent(std::move(made), type->Moments(), type->Clone());
        std::vector<std::pair<Field, json>> set;
        for (const Field& field : AllFields(*type)) {
            const std::optional<json> other = Different(Encoded(field, *component));
            if (!other) continue;
            engine::ReadContext context("(test)");
            field.info->codec->Read(*other, field.info->address(field.owner->FromObject(component)), context);
            if (context.Failed() || Encoded(field, *component) != *other) continue;  // a value it refuses
            set.push_back({field, *other});
        }
        engine::GameObject* copy = runtime.Instantiate(*original, holder->GetTransform());
        ASSERT_NE(copy, nullptr) << type->Name();
        engine::Component* cloned = nullptr;
        for (const auto& c : copy->Components())
            if (engine::TypeRegistry::Of(*c) == type) cloned = c.get();
        ASSERT_NE(cloned, nullptr) << type->Name();
        for (const auto& [field, value] : set) {
            ++checked;
            if (Encoded(field, *cloned) != value) dropped.push_back(type->Name() + "." + field.info->name);
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(dropped.empty()) << [&] {
        std::string all;
        for (const std::string& d : dropped) all += d + "\n";
        return all;
    }();
}

}  // namespace
