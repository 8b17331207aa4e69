/*
 * Checks that a faulty animator controller is refused with errors naming the file and the exact
 * place of each mistake, and that a controller put together in code can drive an animator. Most
 * tests write a small JSON file into the scratch folder, load it through the content library and
 * compare the reported file, JSON pointer and message with what they expect. The last test skips
 * the library: it fills a controller by hand, lets an animator use it, then changes it and calls
 * Prepare again.
 */
#include "tests/engine/anim/AnimTestContent.h"

#include <gmock/gmock.h>

namespace animtest {
namespace {

using engine::AnimatorController;
using ::testing::HasSubstr;

class AnimatorControllerTest : public AnimTest {
protected:
    // The asset at `path` is refused with exactly one error, at `pointer` of `file`.
    void ExpectOneError(const std::string& path, const std::string& file, const std::string& pointer,
                        const std::string& message) {
        engine::ContentLibrary::AssetResult result = library->LoadAsset(path);
        EXPECT_FALSE(result.Succeeded());
        // The texts are joined first so that a wrong count shows what was reported. The ASSERT
        // keeps errors[0] from being read on an empty list, and it returns from this helper alone,
        // so the caller's loop goes on to its next case.
        std::string all;
        for (const engine::ContentError& e : result.errors) all += e.ToString() + "\n";
        ASSERT_EQ(result.errors.size(), 1u) << all;
        EXPECT_EQ(result.errors[0].file, file);
        EXPECT_EQ(result.errors[0].pointer, pointer);
        // Only part of the message has to match, so a row may leave out hints such as the 'did you
        // mean' suggestion.
        EXPECT_THAT(result.errors[0].message, HasSubstr(message));
    }
};

// One state machine with a mistake planted in it, where the loader must find it.
struct Broken {
    const char* what;
    const char* layer;  // the layer's JSON
    // JSON pointer with indices from 0; it starts with /layers/0 because the layer is spliced in
    // as the only element of the list.
    const char* pointer;
    const char* message;
};

// A row may hold only one mistake, since ExpectOneError wants exactly one error. The row with a
// condition therefore uses 'Speed', which the test's wrapper declares; an undeclared name would
// add a second error. Where something is left out, the pointer names the object that lacks it;
// where a value is wrong, it names the field.
const Broken kBroken[] = {
    {"unknown state in a transition",
     R"({ "states": [ { "name": "Idle" }, { "name": "Strike" } ],
          "transitions": [ { "from": "Idle", "to": "Strik", "exitTime": 1 } ] })",
     "/layers/0/transitions/0/to", "there is no state 'Strik' in this layer (did you mean 'Strike'?)"},
    {"unknown clip kind",
     R"({ "states": [ { "name": "Idle", "clip": "Idle" }, { "name": "Hop", "clip": "Hop" } ] })",
     "/layers/0/states/1/clip", "'Hop' is not a AnimationClipKind"},
    {"unknown state leaving",
     R"({ "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idel", "to": "Idle", "exitTime": 1 } ] })",
     "/layers/0/transitions/0/from", "there is no state 'Idel'"},
    {"unknown entry", R"({ "entry": "Run", "states": [ { "name": "Idle" } ] })", "/layers/0/entry",
     "there is no state 'Run'"},
    {"transition that can never be taken or always is",
     R"({ "states": [ { "name": "Idle" }, { "name": "Run" } ], "transitions": [ { "from": "Idle", "to": "Run" } ] })",
     "/layers/0/transitions/0", "needs a trigger, a condition or an exitTime"},
    {"condition without a bound",
     R"({ "states": [ { "name": "Idle" }, { "name": "Run" } ],
          "transitions": [ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Speed" } ] } ] })",
     "/layers/0/transitions/0/conditions/0", "needs 'greater', 'less' or both"},
    {"looping clip without length",
     R"({ "states": [ { "name": "Run", "clip": "Run", "loop": true, "length": 0 } ] })",
     "/layers/0/states/0/length", "a looping clip needs a length above 0"},
    {"event outside the pass",
     R"({ "states": [ { "name": "Hit", "events": [ { "time": 1.5, "operation": "Event1" } ] } ] })",
     "/layers/0/states/0/events/0/time", "from 0 to 1"},
    {"two states of one name", R"({ "states": [ { "name": "Idle" }, { "name": "Idle" } ] })",
     "/layers/0/states/1/name", "already a state named 'Idle'"},
    {"leaving a final state",
     R"({ "states": [ { "name": "Dead", "final": true }, { "name": "Idle" } ],
          "transitions": [ { "from": "Dead", "to": "Idle", "exitTime": 1 } ] })",
     "/layers/0/transitions/0/from", "'Dead' is final"},
    {"unknown field", R"({ "states": [ { "name": "Idle", "lenght": 2 } ] })", "/layers/0/states/0/lenght",
     "AnimatorState has no field 'lenght'"},
};

TEST_F(AnimatorControllerTest, ABrokenControllerIsReportedWithItsFileAndPlaceAndNotLoaded) {
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.what);
        // The row's index gives each case its own file and asset, Broken0 for the first. The loop
        // variable must stay a reference, as the subtraction needs the element's address within
        // kBroken.
        const std::string name = "Broken" + std::to_string(&b - kBroken);
        const std::string file = WriteController(name, std::string(R"({ "parameters": { "Speed": 0 }, "layers": [ )") + b.layer + " ] }");
        ExpectOneError("anim/" + name, file, b.pointer, b.message);
    }
}

// One load must gather the mistakes of a file instead of stopping at the first. Planted here are
// three uses of undeclared names and two bad entries in the trigger list: index 1 repeats index 0,
// and index 2 clashes with a parameter.
TEST_F(AnimatorControllerTest, NamesALayerUsesButNobodyDeclaredAreContentErrorsNamingTheirPlace) {
    const std::string file = WriteController("Undeclared", R"({
      "parameters": { "MovementSpeed": 0 },
      "triggers": ["Hit", "Hit", "MovementSpeed"],
      "layers": [ { "states": [
          { "name": "Idle" },
          { "name": "Run", "clip": "Run", "loop": true, "speedParameter": "MovementSped" } ],
        "transitions": [
          { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Speed", "greater": 0.1 } ] },
          { "from": "*", "to": "Idle", "trigger": "Hitt" } ] } ]
    })");
    engine::ContentLibrary::AssetResult result = library->LoadAsset("anim/Undeclared");
    EXPECT_FALSE(result.Succeeded());
    std::vector<std::string> errors;
    for (const engine::ContentError& e : result.errors) {
        EXPECT_EQ(e.file, file);
        errors.push_back(e.ToString());
    }
    // Each names the place of the use, whichever field the loader happened to read last.
    using ::testing::AllOf;
    using ::testing::Contains;
    EXPECT_THAT(errors,
                Contains(AllOf(HasSubstr("/layers/0/states/1/speedParameter"),
                               HasSubstr("no float parameter 'MovementSped' is declared (did you mean "
                                         "'MovementSpeed'?)"))));
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("/layers/0/transitions/0/conditions/0/parameter"),
                                       HasSubstr("no float parameter 'Speed'"))));
    EXPECT_THAT(errors, Contains(AllOf(HasSubstr("/layers/0/transitions/1/trigger"),
                                       HasSubstr("no trigger 'Hitt' is declared (did you mean 'Hit'?)"))));
    EXPECT_THAT(errors, Contains(HasSubstr("at /triggers/1: the trigger 'Hit' is listed twice")));
    EXPECT_THAT(errors,
                Contains(HasSubstr("at /triggers/2: 'MovementSpeed' is a float parameter and a trigger")));
    // Contains ignores order and extra entries, so this count is what rules out repeated or
    // follow-on errors.
    EXPECT_EQ(errors.size(), 5u) << ::testing::PrintToString(errors);
}

// A part left out of the file counts as empty: what uses it is as wrong as with an empty list.
TEST_F(AnimatorControllerTest, PartsLeftOutOfTheFileAreEmptyAndWhatUsesThemIsAContentError) {
    struct Case {
        const char* name;
        // Unlike a row of kBroken this is the whole file, so a top-level part can be absent.
        const char* json;
        const char* pointer;
        const char* message;
    } const cases[] = {
        {"NoParameters",
         R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Run", "clip": "Run", "loop": true } ],
              "transitions": [ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Speed", "greater": 0.1 } ] } ] } ] })",
         "/layers/0/transitions/0/conditions/0/parameter", "no float parameter 'Speed' is declared"},
        {"NoTriggers",
         R"({ "parameters": { "Speed": 0 },
              "layers": [ { "states": [ { "name": "Idle" }, { "name": "Hit", "clip": "Strike" } ],
              "transitions": [ { "from": "*", "to": "Hit", "trigger": "Go" } ] } ] })",
         "/layers/0/transitions/0/trigger", "no trigger 'Go' is declared"},
        {"NoLayers", R"({ "triggers": ["Go"] })", "", "a controller needs at least one layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = WriteController(c.name, c.json);
        ExpectOneError(std::string("anim/") + c.name, file, c.pointer, c.message);
    }
}

TEST_F(AnimatorControllerTest, AControllerBuiltInCodeIsPreparedOnFirstUse) {
    auto* controller = new AnimatorController();  // assets made in code are owned by whoever makes them
    // This local frees the controller when the test body ends, before the fixture itself is
    // destroyed, so the runtime with its animator has to be dropped inside the body.
    std::unique_ptr<AnimatorController> owner(controller);
    controller->SetName("Coded");
    controller->parameters.Set("Speed", 0.0f);
    engine::AnimatorLayer layer;
    layer.states.resize(2);
    layer.states[0].name = "Idle";
    layer.states[1].name = "Run";
    layer.states[1].clip = engine::AnimationClipKind::Run;
    // No length is set although a looping clip needs one above 0, so this relies on a state's
    // default length.
    layer.states[1].loop = true;
    engine::AnimatorTransition go;
    go.from = "Idle";
    go.to = "Run";
    // The values are the parameter, the lower bound and the upper bound: Speed must be above 0.5,
    // with no limit upwards.
    go.conditions.push_back({"Speed", 0.5f, std::nullopt});
    layer.transitions.push_back(go);
    controller->layers.push_back(layer);

    engine::Animator* animator = MakeAnimator(controller);
    animator->SetFloat("Speed", 1.0f);
    runtime->Step();
    EXPECT_EQ(animator->CurrentState(0), "Run");
    EXPECT_FLOAT_EQ(animator->Pose().runAmount, 1.0f);

    // Changed and prepared again, the animator starts over with the new definition.
    controller->layers[0].entry = "Run";
    // With no transitions left, Run can only be reached as the entry state, so the state check
    // below cannot pass by the old route.
    controller->layers[0].transitions.clear();
    EXPECT_TRUE(controller->Prepare().empty());
    runtime->Step();
    // The 1.0 set earlier is gone: starting over after Prepare returns parameters to their
    // declared values, whereas disabling and enabling an animator keeps them.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->CurrentState(0), "Run");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
    runtime = nullptr;  // before the controller goes
}

}  // namespace
}  // namespace animtest
