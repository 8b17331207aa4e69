// What content sees of the value types: their fields, hooks and operations through the registry.
#include "engine/reflect/OperationBinding.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/storage/Settings.h"
#include "kit/utilities/values/FloatRange.h"
#include "tests/support/RuntimeTest.h"
#include "tests/values/ValueTestSupport.h"
#include "values/FloatChange.h"
#include "values/ScriptableFloat.h"
#include "values/ScriptableString.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// Exercises the value types through their type descriptions rather than direct C++ calls. JSON
// keys are looked up as fields and read through codecs, while hooks and operations are found by
// string and run on a type-erased object pointer. Create makes an asset from its registered name,
// and Read fills an object from JSON and hands back the context holding errors and unresolved
// references. The tests then check the result through the ordinary getters, the hooks that fired
// and the stored settings.
class ValuesContentTest : public testsupport::RuntimeTest {
protected:
    // Reads every member of `values` into `self` the way a content file does; returns the context.
    static engine::ReadContext Read(const engine::TypeInfo& type, void* self, const char* json) {
        engine::ReadContext context("values.json");
        const nlohmann::json values = nlohmann::json::parse(json);
        for (auto it = values.begin(); it != values.end(); ++it) {
            // The step lives for one loop pass, so the key is part of the context's path while its
            // field is read. That is how a reference ends up with a pointer such as "/icon3D".
            engine::ReadContext::Step step(context, it.key());
            const engine::TypeInfo* owner = nullptr;
            const engine::FieldInfo* field = type.FindField(it.key(), &owner);
            // An unknown key becomes an error in the context instead of a null dereference, and
            // the remaining keys are still read.
            if (field == nullptr) {
                context.Error("no field " + it.key());
                continue;
            }
            field->codec->Read(it.value(), field->address(self), context);
        }
        // References in the returned context can still write into `self` when assigned, so the
        // object must outlive their use.
        return context;
    }

    template <class T>
    static std::unique_ptr<T> Create(const char* name) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        if (type == nullptr || type->GetKind() != engine::TypeInfo::Kind::Asset) return nullptr;
        std::unique_ptr<engine::Asset> asset = type->CreateAsset();
        // The type is checked while `asset` still owns the object, so a mismatch frees it on
        // return. Releasing first would leak it.
        if (dynamic_cast<T*>(asset.get()) == nullptr) return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(asset.release()));
    }
};

TEST_F(ValuesContentTest, AScriptableFloatIsConfiguredFromContent) {
    std::unique_ptr<ScriptableFloat> value = Create<ScriptableFloat>("ScriptableFloat");
    ASSERT_NE(value, nullptr);
    engine::ReadContext context =
        Read(ScriptableFloat::typeInfo, ScriptableFloat::typeInfo.FromObject(value.get()),
             R"({"id": "XP", "displayName": "Experience", "startValue": 3,
                                                 "isCapped": true, "startCapValue": 9,
                                                 "insufficiencyMessage": "Not enough XP",
                                                 "overSufficiencytMessage": "Too much XP",
                                                 "icon3D": "Icons/XP",
                                                 "mainColor": "#FF000080", "textColor": "#00FF00"})");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_FALSE(context.Failed()) << context.Errors().front().ToString();
    EXPECT_EQ(value->GetID(), "XP");
    // The text colour was given without alpha and comes back as 00FF00FF, so a six-digit colour
    // counts as opaque. The main colour keeps its explicit 80.
    EXPECT_EQ(value->GetDisplayName(true), "<color=#00FF00FF>Experience</color>");
    EXPECT_EQ(value->GetStartValue(), 3.0f);
    EXPECT_TRUE(value->IsCapped());
    EXPECT_EQ(value->GetStartCapValue(), 9.0f);
    EXPECT_EQ(value->GetInsufficiencyMessage(), "Not enough XP");
    EXPECT_EQ(value->GetOverSufficiencyMessageMessage(), "Too much XP");
    EXPECT_EQ(value->GetMainColor().ToHexRGBA(), "FF000080");
    ASSERT_EQ(context.References().size(), 1u) << "the 3D icon waits for its template";
    EXPECT_EQ(context.References()[0].pointer, "/icon3D");

    // The checks above look at the configured start fields. The live value and cap are expected to
    // match them once OnEnable has run.
    value->OnEnable();
    EXPECT_EQ(value->GetValue(), 3.0f);
    EXPECT_EQ(value->GetCapValue(), 9.0f);
}

TEST_F(ValuesContentTest, AnUnconfiguredScriptableFloatHasEmptyTextsZerosAndFalse) {
    const nlohmann::json defaults = ScriptableFloat::typeInfo.Defaults();
    EXPECT_EQ(defaults["id"], "");
    EXPECT_EQ(defaults["displayName"], "");
    EXPECT_EQ(defaults["startValue"], 0.0f);
    EXPECT_EQ(defaults["isCapped"], false);
    EXPECT_EQ(defaults["startCapValue"], 0.0f);
    // An unset object reference appears as JSON null, unlike the texts, which default to empty
    // strings.
    EXPECT_EQ(defaults["icon3D"], nullptr);
    ScriptableFloat value;
    EXPECT_EQ(value.mainColor, engine::Color::clear);
    EXPECT_EQ(value.textColor, engine::Color::clear);
}

TEST_F(ValuesContentTest, ScriptableFloatHooksAndOperationsAreFoundByName) {
    const engine::TypeInfo& type = ScriptableFloat::typeInfo;
    struct HookCase {
        const char* name;
        engine::ArgKind kind;
        // Checked apart from the kind: OnChangeGeneric and OnAnimationRequest both report None,
        // yet only the first is passable.
        bool passable;
    };
    const HookCase hooks[] = {
        {"OnChangeGeneric", engine::ArgKind::None, true},
        {"OnChange", engine::ArgKind::Bool, true},
        {"OnCapChange", engine::ArgKind::Float, true},
        {"OnChangeAdded", engine::ArgKind::None, true},
        {"OnChangeDuducted", engine::ArgKind::None, true},
        {"OnAnimationRequest", engine::ArgKind::None, false},
    };
    for (const HookCase& h : hooks) {
        SCOPED_TRACE(h.name);
        const engine::HookInfo* hook = type.FindHook(h.name);
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->param.kind, h.kind);
        EXPECT_EQ(hook->passable, h.passable);
    }
    for (const char* name : {"Add", "Deduct", "Set", "SetCapValue", "SetStartValue"}) {
        SCOPED_TRACE(name);
        const engine::OperationInfo* operation = type.FindOperation(name);
        ASSERT_NE(operation, nullptr);
        EXPECT_EQ(operation->param.kind, engine::ArgKind::Float);
    }
}

TEST_F(ValuesContentTest, ContentOperationsChangeTheValueVisibly) {
    ScriptableFloat value;
    valuetests::Configure(value, "Food", 10, true, 12);
    // Enabling comes before the journal is attached, so anything fired by the load stays out of
    // the expected entries.
    value.OnEnable();
    valuetests::HookJournal journal(value);
    const engine::TypeInfo& type = ScriptableFloat::typeInfo;
    // The lookup must succeed, as its result is dereferenced at once. The names used below are the
    // five that the previous test asserts.
    auto call = [&](const char* name, float argument) {
        type.FindOperation(name)->invoke(type.FromObject(&value), engine::ArgValue{argument});
    };

    // 10 + 5 would be 15, which is cut to the cap of 12.
    call("Add", 5);
    EXPECT_EQ(value.GetValue(), 12.0f) << "the cap holds";
    call("Deduct", 20);
    EXPECT_EQ(value.GetValue(), 12.0f) << "a content deduct refuses when short";
    call("Deduct", 2);
    EXPECT_EQ(value.GetValue(), 10.0f);
    // Unlike Add, Set is not held by the cap: 40 stays although the cap is still 12.
    call("Set", 40);
    EXPECT_EQ(value.GetValue(), 40.0f);
    call("SetCapValue", 50);
    EXPECT_EQ(value.GetCapValue(), 50.0f);
    // Add, the second Deduct and Set each leave an OnChange and OnChangeGeneric pair, in that
    // order. The refused Deduct leaves nothing, and neither OnChangeAdded nor OnChangeDuducted
    // fires, though the journal listens to both. The six decimals come from std::to_string.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"OnChange(visible)", "OnChangeGeneric", "OnChange(visible)",
                                        "OnChangeGeneric", "OnChange(visible)", "OnChangeGeneric",
                                        "OnCapChange(50.000000)"}));
    call("SetStartValue", 7);
    EXPECT_EQ(value.GetStartValue(), 7.0f);
    EXPECT_EQ(value.GetValue(), 40.0f) << "a start value matters only before the load";
}

TEST_F(ValuesContentTest, AHookBindingPassesTheNewCapToAnotherValue) {
    ScriptableFloat source;
    valuetests::Configure(source, "Limit", 0);
    ScriptableFloat mirror;
    valuetests::Configure(mirror, "Mirror", 0);
    mirror.OnEnable();

    const engine::TypeInfo* owner = nullptr;
    const engine::OperationInfo* set = ScriptableFloat::typeInfo.FindOperation("Set", &owner);
    const engine::HookInfo* hook = ScriptableFloat::typeInfo.FindHook("OnCapChange");
    ASSERT_TRUE(set && hook);
    // The fixed argument stays empty because hook->toArg converts the fired cap into the argument
    // for Set. The hook takes ownership of the binding, while the target is a plain pointer, so
    // `mirror` must be alive whenever the hook fires.
    source.OnCapChange.AddBinding(
        &mirror, std::make_unique<engine::OperationBinding>(owner, set, engine::ArgValue{}, true, hook->toArg));
    source.SetCapValue(33);
    EXPECT_EQ(mirror.GetValue(), 33.0f);
    // Set also stores the amount, under the id followed by "_AMOUNT".
    EXPECT_EQ(engine::Settings::GetFloat("Mirror_AMOUNT"), 33.0f);
}

TEST_F(ValuesContentTest, AScriptableStringIsConfiguredAndSetFromContent) {
    std::unique_ptr<ScriptableString> name = Create<ScriptableString>("ScriptableString");
    ASSERT_NE(name, nullptr);
    const engine::TypeInfo& type = ScriptableString::typeInfo;
    const engine::ReadContext context =
        Read(type, type.FromObject(name.get()), R"({"id": "PLAYER_NAME", "defaultValue": "Ant"})");
    EXPECT_FALSE(context.Failed());
    // The default is readable straight after the read, with no OnEnable call.
    EXPECT_EQ(name->GetValue(), "Ant");

    const engine::HookInfo* hook = type.FindHook("OnChange");
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->param.kind, engine::ArgKind::None);
    const engine::OperationInfo* setValue = type.FindOperation("SetValue");
    ASSERT_NE(setValue, nullptr);
    EXPECT_EQ(setValue->param.kind, engine::ArgKind::String);
    setValue->invoke(type.FromObject(name.get()), engine::ArgValue{std::string("Queen")});
    EXPECT_EQ(name->GetValue(), "Queen");
    // A string is stored under its bare id, without the suffix a float's amount gets.
    EXPECT_EQ(engine::Settings::GetString("PLAYER_NAME"), "Queen");
}

TEST_F(ValuesContentTest, RecordsReadTheirFields) {
    FloatChange change;
    engine::ReadContext changeContext =
        Read(FloatChange::typeInfo, &change, R"({"type": "values/Gold", "amount": -4})");
    EXPECT_FALSE(changeContext.Failed());
    EXPECT_EQ(change.GetChangeAmount(), -4.0f);
    // The asset path is not resolved during the read. It waits as a reference, while the amount is
    // already in place.
    ASSERT_EQ(changeContext.References().size(), 1u);
    EXPECT_EQ(changeContext.References()[0].kind, engine::RefKind::Asset);

    ScriptableFloat gold;
    // Assigning checks the asset's type and, on a match, writes the pointer into `change`. A
    // mismatch returns false.
    ASSERT_TRUE(changeContext.References()[0].assign(&gold)) << "a ScriptableFloat fits the reference";
    EXPECT_EQ(change.GetFloat().Get(), &gold);
    ScriptableString text;
    EXPECT_FALSE(changeContext.References()[0].assign(&text)) << "another asset type does not";

    ZUtilities::FloatRange range;
    EXPECT_FALSE(Read(ZUtilities::FloatRange::typeInfo, &range, R"({"Min": 0.3, "Max": 1})").Failed());
    EXPECT_EQ(range, ZUtilities::FloatRange(0.3f, 1.0f));
    // Addresses are compared, so the registry must return the static description itself.
    // FloatRange is registered without its namespace.
    EXPECT_EQ(engine::TypeRegistry::Find("FloatRange"), &ZUtilities::FloatRange::typeInfo);
    EXPECT_EQ(engine::TypeRegistry::Find("FloatChange"), &FloatChange::typeInfo);
}

}  // namespace
