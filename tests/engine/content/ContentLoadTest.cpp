/*
 * Loads scenes, templates and assets from the fixture folder and checks the live objects that come
 * out, or the errors when they cannot. The fixture installs a SceneManager on the runtime and
 * shares its library, so a test can load a scene and then look into the same templates and assets.
 * The journal records when objects wake and assets are enabled, which lets tests check order as
 * well as values. The broken fixtures must report each problem at its file and place and leave the
 * running scene as it was.
 */
#include "tests/engine/content/ContentTypes.h"
#include "tests/support/RuntimeTest.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/math/Rotations.h"
#include "engine/scenes/Resources.h"
#include "engine/scenes/SceneManager.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace contenttest {
namespace {

using engine::ContentError;
using engine::GameObject;

const std::string kContent = std::string(ANTSWARM_TEST_FIXTURES) + "/content";

class ContentTest : public testsupport::RuntimeTest {
protected:
    // The journal is a static that outlives a test, so entries of the one before would upset the
    // counts here.
    void SetUp() override { Journal().clear(); }

    // Members are initialised in the order they are declared, so the manager has to stay above the
    // library reference taken from it.
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);
    engine::ContentLibrary& library = scenes.Library();

    // Looks at the roots of the active scene and not at their children. It gives null when no root
    // has the name, and the first one when several do.
    GameObject* Root(const std::string& name) const {
        for (GameObject* root : runtime->ActiveScene()->Roots()) {
            if (root->Name() == name) return root;
        }
        return nullptr;
    }
};

// Compares by distance, because rotations read from a file come out with small rounding errors.
// The bound is strict, so a difference equal to the tolerance fails.
MATCHER_P2(IsNear, expected, tolerance, "") { return glm::length(arg - expected) < tolerance; }

TEST_F(ContentTest, EveryFieldKindReadsAndEveryBindingCallsItsOperation) {
    engine::SceneLoadResult result = scenes.LoadScene("Everything");
    ASSERT_TRUE(result.Succeeded()) << result.errors.front().ToString();
    ASSERT_TRUE(result.activated);

    GameObject* level = Root("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Layer(), 3);
    EXPECT_THAT(level->GetTransform()->LocalPosition(), IsNear(engine::Vector3(1, 2, 3), 1e-5f));
    EXPECT_THAT(level->GetTransform()->Forward(), IsNear(engine::Vector3(1, 0, 0), 1e-5f));
    EXPECT_THAT(level->GetTransform()->LocalScale(), IsNear(engine::Vector3(2, 2, 2), 1e-5f));
    GameObject* gate = level->GetTransform()->Find("Gate")->GetGameObject();
    // The gate starts hidden. The hook check further down relies on this, since it expects a
    // binding to have switched it on.
    EXPECT_FALSE(gate->ActiveSelf());

    Everything* e = Root("Probe")->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -7);
    EXPECT_FLOAT_EQ(e->ratio, 0.25f);
    EXPECT_EQ(e->label, "hello");
    EXPECT_EQ(e->v2, engine::Vector2(1, 2));
    EXPECT_EQ(e->v3, engine::Vector3(1, 2, 3));
    EXPECT_EQ(e->v4, engine::Vector4(1, 2, 3, 4));
    // Turning +Z into +X is a quarter turn about the Y axis. Checking the effect avoids comparing
    // quaternions, where two opposite values mean the same rotation.
    EXPECT_THAT(e->turn * engine::Vector3(0, 0, 1), IsNear(engine::Vector3(1, 0, 0), 1e-5f));
    EXPECT_EQ(e->tint.ToHexRGBA(), "FF800080");
    EXPECT_EQ(e->easeByName, Ease::EaseOut);
    // EaseOut has the value 3 but is the third name, at index 2, so this fails if a number in the
    // file were taken as an index.
    EXPECT_EQ(e->easeByNumber, Ease::EaseOut);
    EXPECT_EQ(e->range.min, 0.0f) << "fields left out keep their defaults";
    EXPECT_EQ(e->range.max, 5.0f);
    ASSERT_EQ(e->ranges.size(), 2u);
    EXPECT_EQ(e->ranges[1].max, 3.0f);
    EXPECT_EQ(e->maybe, 4);
    // The member starts out as 8, so an empty value here shows that loading cleared it and did not
    // just skip the field.
    EXPECT_FALSE(e->maybeNot.has_value());
    EXPECT_FLOAT_EQ(e->curve.Evaluate(1.0f), 2.0f);

    Receiver* receiver = level->GetTransform()->Find("Colony")->GetGameObject()->GetComponent<Receiver>();
    EXPECT_EQ(e->other.Get(), gate);
    EXPECT_EQ(e->receiver.Get(), receiver);
    EXPECT_EQ(e->receiverByObject.Get(), receiver)
        << "an object path stands for its first component of the type";
    ASSERT_TRUE(e->settings);
    EXPECT_EQ(e->settings->speed, 4.5f);
    ASSERT_TRUE(e->settings->next);
    EXPECT_EQ(e->settings->next->speed, 0.5f);
    EXPECT_EQ(e->settings->AssetPath(), "values/Speed");

    // Template references name the prototype, which never wakes and is not part of any scene.
    GameObject* prototype = library.FindTemplate("Pickups/Follower");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(e->followerTemplate.Get(), prototype);
    EXPECT_EQ(e->templateFollower.Get(), prototype->GetComponent<Follower>());
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    // The one found is the instance placed in the scene. The prototype would make it two.
    EXPECT_EQ(runtime->FindAll<Follower>(true).size(), 1u);

    // Hooks: the hook's own argument, then constants of every kind.
    e->OnCount.Invoke(7);
    e->OnPing.Invoke();
    e->OnRatio.Invoke(0.75f);
    // The whole list is compared, so both the order of the bindings and the number of calls count.
    // The 7 at the start and the 0.75 at the end are the values passed to Invoke, and the
    // constants come in between.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Spawn(7)", "Spawn(3)", "Fade(0.50)", "Say(hi)",
                                                         "Move(1,2,3)", "Paint(00FF00FF)", "Toggle(on)",
                                                         "Take(Level)", "Ping()", "Fade(0.75)"}));
    EXPECT_TRUE(gate->ActiveSelf()) << "an object target means the object itself: SetActive";

    // Awake came for every object of the load before any of them ran, and assets were enabled once, when
    // read.
    EXPECT_TRUE(e->sawFollowerAtAwake);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Slow:OnEnable"), 1);
    // Speed refers to Slow through its next field, so the asset referred to is enabled before the
    // one that names it.
    EXPECT_LT(std::find(Journal().begin(), Journal().end(), "Slow:OnEnable"),
              std::find(Journal().begin(), Journal().end(), "Speed:OnEnable"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Follower:Awake"), 0)
        << "the prototype never wakes";

    // The assets outlive the scene and are disabled when the runtime shuts down, newest first.
    engine::Ref<Settings> speed = e->settings;
    ASSERT_TRUE(scenes.LoadScene("Fine").Succeeded());
    EXPECT_TRUE(speed);
    EXPECT_EQ(library.Get<Settings>("values/Speed"), speed.Get()) << "loaded once, kept for the run";
    // Clearing here leaves just the shutdown entries for the final comparison.
    Journal().clear();
    // Ends the runtime inside the test so that its effects can be read from the journal. Nothing
    // after this line may use the runtime, the manager or the library. Slow was enabled first, so
    // it is disabled last.
    runtime = nullptr;
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Speed:OnDisable", "Slow:OnDisable"}));
}

// Follows one template through both ways of copying it: as an instance in a scene file with
// overrides, and as a copy made from code without any. In both, the copy must be independent of
// the prototype and refer to its own parts.
TEST_F(ContentTest, TemplateInstancesTakeOverridesAndKeepTheirReferencesInside) {
    ASSERT_TRUE(scenes.LoadScene("Everything").Succeeded());
    GameObject* instance = Root("Follower (1)");
    ASSERT_NE(instance, nullptr);
    EXPECT_THAT(instance->GetTransform()->LocalPosition(), IsNear(engine::Vector3(5, 0, 0), 1e-5f));
    Follower* follower = instance->GetComponent<Follower>();
    EXPECT_EQ(follower->speed, 9.0f);
    EXPECT_EQ(library.FindTemplate("Pickups/Follower")->GetComponent<Follower>()->speed, 2.0f)
        << "overrides change the instance, not the prototype";

    // The child was renamed and hidden by one override and found by its new name in the next.
    ASSERT_EQ(instance->GetTransform()->ChildCount(), 1u);
    GameObject* torso = instance->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(torso->Name(), "Torso");
    EXPECT_FALSE(torso->ActiveSelf());
    EXPECT_THAT(torso->GetTransform()->LocalPosition(), IsNear(engine::Vector3(0, 1, 0), 1e-5f));
    EXPECT_NE(torso->GetComponent<Receiver>(), nullptr);
    EXPECT_NE(torso->GetTransform()->Find("Hat"), nullptr);
    EXPECT_EQ(follower->body.Get(), torso) << "references inside the template point into the copy";

    // Bindings made in the template follow each copy too.
    GameObject* copy = runtime->Instantiate(*library.FindTemplate("Pickups/Follower"));
    GameObject* copyBody = copy->GetTransform()->GetChild(0)->GetGameObject();
    // The override that hid the child belongs to the scene's instance, so a fresh copy still has
    // it active. The check also gives the next step something to change.
    ASSERT_TRUE(copyBody->ActiveSelf());
    // The binding on this hook hides the body. The copy's child must go inactive while the
    // prototype's stays active, which shows that the target moved along with the copy.
    copy->GetComponent<Follower>()->OnArrive.Invoke();
    EXPECT_FALSE(copyBody->ActiveSelf());
    EXPECT_TRUE(
        library.FindTemplate("Pickups/Follower")->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
    // The scene's instance is called "Follower (1)" and so writes a different entry. The single
    // match is the copy made from code, and a prototype that woke would add another.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Follower:Awake"), 1) << "the code copy woke";
}

// Loads one scene with a different mistake in each of many objects, on top of a scene that works.
// The load must go on past the first mistake to report the rest, and must then undo whatever it
// had built.
TEST_F(ContentTest, ABrokenSceneReportsEveryErrorWithItsFileAndPlaceAndLeavesNothing) {
    ASSERT_TRUE(scenes.LoadScene("Fine").Succeeded());
    engine::Ref<GameObject> keeper = Root("Keeper");
    // Loaded first: a template that loads is kept for the run even when its scene fails.
    ASSERT_TRUE(library.LoadTemplate("Pickups/Follower").Succeeded());
    // Counted after the template is loaded, because its prototype stays alive and would otherwise
    // look like a leak at the end.
    const std::size_t liveBefore = engine::ObjectRegistry::LiveCount();
    log.Clear();

    engine::SceneLoadResult result = scenes.LoadScene("Broken");
    EXPECT_FALSE(result.Succeeded());
    EXPECT_FALSE(result.activated);

    const std::string scene = kContent + "/scenes/Broken.scene.json";
    // The file and pointer must match exactly, while the message may be any part of the real one.
    // The pointer is a JSON pointer into the file, and an empty one stands for the file as a
    // whole.
    struct Expected {
        std::string file;
        std::string pointer;
        std::string message;
    };
    // Objects 1 to 18 each have one mistake. Four of them name a file that is missing or broken
    // itself, which adds a second row for that file, so 18 and 4 make 22 errors. A new mistake in
    // the fixture needs a row here, or the count below fails.
    const Expected expected[] = {
        {scene, "/objects/1/components/0/type", "unknown component type 'TestNoSuchType'"},
        {scene, "/objects/2/components/0/cuont",
         "TestEverything has no field 'cuont' (did you mean 'count'?)"},
        {scene, "/objects/3/components/0/count", "expected a whole number, got a string"},
        {scene, "/objects/4/components/0/other", "'Level' has no child 'Nowhere'"},
        {scene, "/objects/5/components/0/receiver", "'Level' has no TestFollower"},
        {scene, "/objects/6/components/0/settings", "asset 'values/Missing' did not load"},
        {kContent + "/assets/values/Missing.TYPE.json", "", "there is no asset 'values/Missing'"},
        {scene, "/objects/7/components/0/OnPing/0/operation", "TestReceiver has no operation 'Explode'"},
        {scene, "/objects/8/components/0/OnPing/0/argument", "expected a whole number, got a string"},
        {scene, "/objects/9/components/0/OnCount/0", "'Say' takes string but the hook passes int"},
        {scene, "/objects/10/components/0/OnPing/0/argument", "'Ping' takes no argument"},
        {scene, "/objects/11/layer", "layer 40 is outside 0 to 31"},
        {scene, "/objects/12/template", "template 'Pickups/Nothing' did not load"},
        {kContent + "/templates/Pickups/Nothing.template.json", "", "there is no such file"},
        {scene, "/objects/13/template", "template name refused: '../secrets' has a '..' segment"},
        {scene, "/objects/14/template", "template 'Broken/Template' did not load"},
        {kContent + "/templates/Broken/Template.template.json", "/components/0/speed",
         "expected a number, got a string"},
        {scene, "/objects/15/components/0/settings", "asset 'values/Wrong' did not load"},
        {kContent + "/assets/values/Wrong.TestSettings.json", "/speed", "expected a number, got a string"},
        {scene, "/objects/16/overrides/0/path", "has no object at 'Leg'"},
        {scene, "/objects/17/colour", "an object has no 'colour'"},
        {scene, "/objects/18/overrides/1/components/0/speed",
         "'speed' of this TestFollower is already overridden at /objects/18/overrides/0/components/0/speed"},
    };
    // Rows are searched for and not compared by position, so the order in which errors are
    // reported is free.
    for (const Expected& x : expected) {
        SCOPED_TRACE(x.pointer + " " + x.message);
        auto match = std::find_if(result.errors.begin(), result.errors.end(), [&](const ContentError& e) {
            return e.file == x.file && e.pointer == x.pointer &&
                   e.message.find(x.message) != std::string::npos;
        });
        EXPECT_NE(match, result.errors.end());
    }
    for (const ContentError& e : result.errors) EXPECT_TRUE(log.Contains(e.ToString())) << e.ToString();
    // Each row was found above and no two rows are alike, so equal sizes rule out both repeats and
    // errors that nobody expected.
    EXPECT_EQ(result.errors.size(), std::size(expected)) << "each problem is reported once";
    EXPECT_TRUE(
        log.Contains("Scene 'Broken' was not loaded (" + std::to_string(std::size(expected)) + " errors)"));

    // Nothing of the broken scene exists or ever woke; the scene before it goes on.
    EXPECT_EQ(scenes.ActiveSceneName(), "Fine");
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(runtime->FindAll<Everything>(true).empty());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "C:Awake"), 0);
    // Counts live objects directly, which also catches leftovers that belong to no scene and that
    // a search through the runtime could miss.
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), liveBefore);
}

TEST_F(ContentTest, FilesThatDoNotParseOrLoopAreReported) {
    engine::SceneLoadResult result = scenes.LoadScene("NotJson");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].file, kContent + "/scenes/NotJson.scene.json");
    // Text that does not parse has no JSON places to point at, so the pointer is empty and the
    // message carries the line number instead.
    EXPECT_EQ(result.errors[0].pointer, "");
    EXPECT_NE(result.errors[0].message.find("does not parse: parse error at line 4"), std::string::npos)
        << result.errors[0].message;

    engine::ContentLibrary::TemplateResult loop = library.LoadTemplate("Loop");
    EXPECT_FALSE(loop.Succeeded());
    ASSERT_FALSE(loop.errors.empty());
    EXPECT_TRUE(std::any_of(loop.errors.begin(), loop.errors.end(), [](const ContentError& e) {
        return e.message == "template 'Loop' contains an instance of itself";
    }));
    // The error is placed at the child that names the template again, which is where the loop
    // closes.
    EXPECT_EQ(loop.errors[0].pointer, "/children/0/template");
}

}  // namespace
}  // namespace contenttest
