/*
 * Checks that C++ types described once by name can be found, filled from JSON, given defaults and
 * wired together at run time. A small record, an enum and two components, one derived from the
 * other, register themselves through static references before the tests run. The tests then go
 * from a type's info to its fields, hooks and operations, and use these on live objects. Reading
 * passes through a ReadContext, which gathers errors and unresolved references together with the
 * place in the JSON where they arose.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/reflect/Reflect.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace {

// The gap in the numbers is what lets a test tell an enumerator's value (3) from its position in
// the list (1).
enum class Mood { Calm = 0, Busy = 3 };

struct Span {
    float Min = 0.0f;
    float Max = 1.0f;
    static const engine::TypeInfo& typeInfo;
};
const engine::TypeInfo& Span::typeInfo = engine::Reflect<Span>("TestSpan").Field("Min", &Span::Min).Field("Max", &Span::Max);

// An enum can hold no static member, so its type info lives in a reference at namespace scope.
const engine::TypeInfo& moodType = engine::ReflectEnum<Mood>("TestMood").Value("Calm", Mood::Calm).Value("Busy", Mood::Busy);

class Worker : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    engine::Event<int> OnCount;
    int calls = 0;
    int lastInt = 0;
    std::string lastText;
    // Keeps both the number of calls and the last argument, so a test can see that a binding ran
    // and what it was given.
    void Count(int n) {
        ++calls;
        lastInt = n;
    }
    void Say(const std::string& text) { lastText = text; }
    void Ping() { ++calls; }

private:
    int speed = 4;
    std::vector<Span> spans;
    std::optional<Span> extra;
    Mood mood = Mood::Busy;
    engine::Color tint{1, 0, 0, 1};
    engine::Ref<engine::GameObject> friendObject;
    // Names the class that gtest generates for the test of that name, which reads the private
    // fields directly. Renaming the fixture or the test means changing this line too.
    friend class ReflectTest_FieldsReadIntoALiveObject_Test;
};

class Foreman : public Worker {
public:
    static const engine::TypeInfo& typeInfo;
    float pay = 2.5f;
};

// The initialiser of a static member is in the scope of its class, so it may name Worker's private
// fields. The strings are the names used in JSON and need not match the members: friendObject is
// read from "friend".
const engine::TypeInfo& Worker::typeInfo = engine::Reflect<Worker>("TestWorker")
                                               .Base<engine::Component>()
                                               .Field("speed", &Worker::speed)
                                               .Field("spans", &Worker::spans)
                                               .Field("extra", &Worker::extra)
                                               .Field("mood", &Worker::mood)
                                               .Field("tint", &Worker::tint)
                                               .Field("friend", &Worker::friendObject)
                                               .Hook("OnCount", &Worker::OnCount)
                                               .Operation("Count", &Worker::Count)
                                               .Operation("Say", &Worker::Say)
                                               .Operation("Ping", &Worker::Ping);
// Statics in one file are initialised from top to bottom, so this has to stay below Worker's type
// info, which it uses as its base.
const engine::TypeInfo& Foreman::typeInfo =
    engine::Reflect<Foreman>("TestForeman").Base<Worker>().Field("pay", &Foreman::pay);

// Adds nothing to the runtime fixture, but gives these tests the class name that Worker's friend
// declaration relies on.
class ReflectTest : public testsupport::RuntimeTest {};

TEST_F(ReflectTest, TypesAreFoundByNameAndByObjectWithTheirBases) {
    const engine::TypeInfo* foreman = engine::TypeRegistry::Find("TestForeman");
    ASSERT_NE(foreman, nullptr);
    EXPECT_EQ(foreman->GetKind(), engine::TypeInfo::Kind::Component);
    EXPECT_EQ(foreman->Base(), &Worker::typeInfo);
    const engine::TypeInfo* owner = nullptr;
    // The search goes on into the base types, and owner receives the type that declares the field,
    // here Worker and not the Foreman that was asked.
    EXPECT_NE(foreman->FindField("speed", &owner), nullptr) << "inherited fields are found";
    EXPECT_EQ(owner, &Worker::typeInfo);
    EXPECT_NE(foreman->FindOperation("Count"), nullptr);
    EXPECT_EQ(foreman->FindField("nothing"), nullptr);

    auto* go = Make("g");
    auto component = foreman->CreateComponent();
    // The component was made from a type known only at run time, so what AddComponent needs to
    // know about it is handed over from the type info.
    auto* added = go->AddComponent(std::move(component), foreman->Moments(), foreman->Clone());
    EXPECT_EQ(engine::TypeRegistry::Of(*added), foreman);
    EXPECT_EQ(Span::typeInfo.GetKind(), engine::TypeInfo::Kind::Record);
    EXPECT_EQ(moodType.EnumNumber("Busy"), 3);
}

TEST_F(ReflectTest, FieldsReadIntoALiveObject) {
    Worker w;
    engine::ReadContext context("test.json");
    const nlohmann::json values = nlohmann::json::parse(R"({
        "speed": 7, "spans": [{"Min": 2}, {"Max": 5}], "extra": {"Min": -1}, "mood": "Calm",
        "tint": "#00FF0080", "friend": "Root/Child"
    })");
    for (auto it = values.begin(); it != values.end(); ++it) {
        // While it is in scope, the step adds this key to the context's path; that is where the
        // "/friend" checked below comes from.
        engine::ReadContext::Step step(context, it.key());
        const engine::FieldInfo* field = Worker::typeInfo.FindField(it.key());
        ASSERT_NE(field, nullptr) << it.key();
        // The codec knows the field's type and the address function finds the field inside the
        // object, so this one loop fills numbers, lists, optionals, enums, colours and references
        // alike.
        field->codec->Read(it.value(), field->address(Worker::typeInfo.FromObject(&w)), context);
    }
    EXPECT_TRUE(context.Errors().empty());
    EXPECT_EQ(w.speed, 7);
    ASSERT_EQ(w.spans.size(), 2u);
    EXPECT_EQ(w.spans[0].Min, 2.0f);
    EXPECT_EQ(w.spans[0].Max, 1.0f) << "unset fields keep their defaults";
    EXPECT_EQ(w.spans[1].Max, 5.0f);
    ASSERT_TRUE(w.extra.has_value());
    EXPECT_EQ(w.extra->Min, -1.0f);
    EXPECT_EQ(w.mood, Mood::Calm);
    EXPECT_EQ(w.tint.ToHexRGBA(), "00FF0080");
    // Reading does not look up "Root/Child"; it only records the path and the place it stood, to
    // be resolved later.
    ASSERT_EQ(context.References().size(), 1u) << "references wait for their targets";
    EXPECT_EQ(context.References()[0].pointer, "/friend");

    // Defaults come from a default-made object.
    nlohmann::json defaults = Foreman::typeInfo.Defaults();
    // Inherited fields are part of a type's defaults: speed comes from Worker and pay from
    // Foreman, and the enum is written by name, not as 3.
    EXPECT_EQ(defaults["speed"], 4);
    EXPECT_EQ(defaults["pay"], 2.5f);
    EXPECT_EQ(defaults["mood"], "Busy");
}

TEST_F(ReflectTest, WrongValuesAreReportedWithTheirPlace) {
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"speed", R"("fast")", "expected a whole number, got a string"},
        {"speed", "2.5", "expected a whole number, got 2.5"},
        {"mood", R"("Angry")", "'Angry' is not a TestMood"},
        {"tint", R"("#GG0000")", "is not a colour"},
        {"spans", R"([{"Min": 1, "Mid": 2}])", "TestSpan has no field 'Mid'"},
        {"friend", "3", "expected a path or null"},
        {"OnCount", R"([{"operation": "Count"}])", "a binding is an object with a \"target\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new object and context for each case keep the count of errors at one.
        Worker w;
        engine::ReadContext context("bad.json");
        engine::ReadContext::Step step(context, c.field);
        // The hook is found as a field too, which is how bindings for OnCount can be read from
        // JSON like a value.
        const engine::FieldInfo* field = Worker::typeInfo.FindField(c.field);
        ASSERT_NE(field, nullptr);
        field->codec->Read(nlohmann::json::parse(c.json), field->address(&w), context);
        ASSERT_EQ(context.Errors().size(), 1u);
        EXPECT_NE(context.Errors()[0].message.find(c.message), std::string::npos) << context.Errors()[0].message;
        // Searching backwards from position 0 is a test for a prefix. It leaves room for a longer
        // path, as an error inside a list may lie deeper than the field itself.
        EXPECT_EQ(context.Errors()[0].ToString().rfind("bad.json at /" + std::string(c.field), 0), 0u);
    }
}

TEST_F(ReflectTest, OperationBindingsCallWithTheHookArgumentOrAConstant) {
    auto* worker = Make("w")->AddComponent<Worker>();
    const engine::TypeInfo* owner = nullptr;
    const engine::OperationInfo* count = Worker::typeInfo.FindOperation("Count", &owner);
    const engine::OperationInfo* say = Worker::typeInfo.FindOperation("Say");
    const engine::OperationInfo* ping = Worker::typeInfo.FindOperation("Ping");
    ASSERT_TRUE(count && say && ping);
    EXPECT_EQ(count->param.kind, engine::ArgKind::Int);
    EXPECT_EQ(say->param.kind, engine::ArgKind::String);
    EXPECT_EQ(ping->param.kind, engine::ArgKind::None);

    const engine::HookInfo* hook = Worker::typeInfo.FindHook("OnCount");
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->param.kind, engine::ArgKind::Int);
    // The flag decides what the operation receives: true passes on the hook's own argument,
    // converted by toArg, and false passes the constant stored in the binding.
    worker->OnCount.AddBinding(
        worker, std::make_unique<engine::OperationBinding>(owner, count, engine::ArgValue{}, true, hook->toArg));
    worker->OnCount.AddBinding(worker, std::make_unique<engine::OperationBinding>(
                                           owner, say, engine::ArgValue{std::string("hello")}, false, hook->toArg));
    // One call runs both bindings: Count gets the 42 and Say gets its constant, since it takes
    // text and could not use the number.
    worker->OnCount.Invoke(42);
    EXPECT_EQ(worker->lastInt, 42);
    EXPECT_EQ(worker->lastText, "hello");

    // A binding copied with its object follows the copy.
    auto* copy = runtime->Instantiate(*worker);
    // Had the copied binding kept its old target, this 7 would have landed in the original, which
    // must still hold 42.
    copy->OnCount.Invoke(7);
    EXPECT_EQ(copy->lastInt, 7);
    EXPECT_EQ(worker->lastInt, 42);

    // Relays can watch any hook by name.
    int signals = 0;
    engine::ListenerToken token = hook->addSignal(worker, [&] { ++signals; });
    worker->OnCount.Invoke(1);
    // The token identifies the listener to remove; the second Invoke below then goes unseen, so
    // signals stays at 1.
    EXPECT_TRUE(hook->removeListener(worker, token));
    worker->OnCount.Invoke(1);
    EXPECT_EQ(signals, 1);
}

}  // namespace
