/*
 * Loads scenes and templates from fixture folders and checks what gets loaded, in what order, and
 * what is left alone when a load fails. Objects in the fixture scenes carry SceneProbe, which
 * writes their waking and destruction to a shared journal, so a test can prove that the old scene
 * went before the new one woke. Log lines are counted as well, as they are part of the expected
 * behaviour. A load asked for between frames takes effect at once, one asked for inside an Update
 * waits for the end of the frame, and an asynchronous one needs several steps.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/content/ContentLibrary.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/ResourceRequest.h"
#include "engine/scenes/Resources.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>

namespace {

using engine::GameObject;

const std::string kFixtures = ANTSWARM_TEST_FIXTURES;

std::vector<std::string>& Journal() {
    // One journal for the whole program, made on first use, because probes come out of scene files
    // and cannot be handed a pointer. It outlasts single tests, so SetUp has to empty it.
    static std::vector<std::string> journal;
    return journal;
}

// Notes its moments as "Object:Moment".
class SceneProbe : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* moment) { Journal().push_back(GetGameObject()->Name() + ":" + moment); }
};
// Set before the tests run, which registers the type under the name that scene files use for it.
// The fixture scenes could not create the component without this.
const engine::TypeInfo& SceneProbe::typeInfo =
    engine::Reflect<SceneProbe>("SceneProbe").Base<engine::Component>();

// Loads a scene at once from its own Update, as a retry button does, and goes on using itself.
class Reloader : public engine::Component {
public:
    std::string scene;
    engine::SceneLoadResult result;
    int updates = 0;
    void Update() override {
        // The first Update asks for the load and later ones do nothing, so a reloader that
        // survived would not load again and again.
        if (updates++ > 0) return;
        result = engine::SceneManager::Current()->LoadScene(scene);
        // Touches its own object after the load call, which works only if the scene is not
        // replaced underneath a running Update.
        Journal().push_back("Reloader:still here, " + GetGameObject()->Name());
    }
};

class SceneManagerTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override { Journal().clear(); }

    // Runs while the fixture is being constructed, before SetUp, so the runtime must already have
    // been made by the base class's constructor.
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kFixtures + "/content");

    std::size_t Count(const std::string& text) const {
        // Counts lines that contain the text, so a line with two matches still counts once.
        const auto lines = log.Lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find(text) != std::string::npos;
        }));
    }
    std::size_t JournalIndex(const std::string& entry) const {
        // An entry that is missing gives the journal's size. It therefore compares as later than
        // any real entry, which is why some tests also check that an index is below the size.
        return static_cast<std::size_t>(std::find(Journal().begin(), Journal().end(), entry) -
                                        Journal().begin());
    }
    GameObject* Root(const std::string& name) const {
        // Looks through the persistent scene as well as the loaded one, but at root objects only;
        // a child is not found by its name.
        for (engine::Scene* scene : runtime->LoadedScenes()) {
            for (GameObject* root : scene->Roots()) {
                if (root->Name() == name) return root;
            }
        }
        return nullptr;
    }
};

TEST_F(SceneManagerTest, LoadsByIndexAndByNameAndLogsEachActivationOnce) {
    EXPECT_TRUE(scenes.ReadBuildList().empty());
    EXPECT_EQ(scenes.SceneCountInBuild(), 3);

    engine::SceneLoadResult first = scenes.LoadFirstScene();
    ASSERT_TRUE(first.activated);
    // The first scene to open is Level1 with build index 1, not Boot, which holds index 0.
    EXPECT_EQ(scenes.ActiveSceneName(), "Level1");
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 1);

    engine::SceneLoadResult second = scenes.LoadScene(2);
    ASSERT_TRUE(second.Succeeded());
    EXPECT_EQ(second.scene, runtime->ActiveScene());
    EXPECT_EQ(scenes.ActiveSceneName(), "Level2");
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 2);
    EXPECT_EQ(Count("Scene 'Level2' (build index 2) is active."), 1u);
    // One line for Level1 and one for Level2, so neither activation was logged twice.
    EXPECT_EQ(Count(" is active."), 2u);
    // The old scene was gone before the new one woke, and the new one woke whole.
    EXPECT_LT(JournalIndex("Level1Thing:OnDestroy"), JournalIndex("Level2Thing:Awake"));
    EXPECT_LT(JournalIndex("Child:OnDestroy"), JournalIndex("Level2Thing:Awake"));
    // The comparisons above would also hold if Level2Thing had not woken at all; this one shows
    // that it did.
    EXPECT_LT(JournalIndex("Level2Thing:Awake"), Journal().size());
    EXPECT_LT(JournalIndex("Level2Skin:Awake"), Journal().size());
    EXPECT_EQ(runtime->LoadedScenes().size(), 2u) << "the new scene and the persistent one";

    EXPECT_TRUE(scenes.LoadScene("Boot").activated);
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 0);

    engine::SceneLoadResult file = scenes.LoadSceneFile(kFixtures + "/elsewhere/Sandbox.scene.json");
    ASSERT_TRUE(file.Succeeded()) << file.errors.front().ToString();
    EXPECT_EQ(scenes.ActiveSceneName(), "Sandbox");
    // Opened by its path and not part of the build list, so it has no build index.
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), -1);
    EXPECT_NE(Root("Red"), nullptr) << "templates still come from the content folder";

    // A build index outside the list loads nothing and says why.
    engine::SceneLoadResult none = scenes.LoadScene(7);
    EXPECT_FALSE(none.Succeeded());
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_EQ(none.errors[0].pointer, "/scenes");
    EXPECT_NE(none.errors[0].message.find("no scene with build index 7"), std::string::npos);
    EXPECT_EQ(scenes.ActiveSceneName(), "Sandbox");
}

TEST_F(SceneManagerTest, AnAsynchronousLoadStepsFrameByFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(scenes.LoadScene("Level1").activated);
    // A Ref turns false when its object is destroyed, so it can be tested after the scene is
    // replaced, when a bare pointer could not.
    engine::Ref<GameObject> old = Root("Level1Thing");
    GameObject* kept = Make("Kept");
    // Moves the object into the persistent scene, which a load does not replace.
    runtime->KeepAcrossLoads(kept);

    std::vector<engine::Scene*> notified;
    scenes.SceneLoaded.AddListener([&](engine::Scene* const& scene) { notified.push_back(scene); });
    auto operation = scenes.LoadSceneAsync(2);
    int completions = 0;
    operation->OnCompleted([&](engine::SceneLoadOperation& done) {
        ++completions;
        EXPECT_EQ(notified.size(), 1u) << "the scene-loaded notification comes first";
        EXPECT_EQ(done.GetScene(), runtime->ActiveScene());
    });

    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0.0f);
    std::vector<float> progress;
    int frames = 0;
    // The limit on frames makes a load that hangs fail the test instead of running for ever.
    while (!operation->IsDone() && frames < 100) {
        runtime->Step();
        ++frames;
        // The checks below hold only while the load is under way, so the frame that finishes it is
        // left out. With two entries in progress, at least three frames were run.
        if (operation->IsDone()) break;
        progress.push_back(operation->Progress());
        EXPECT_TRUE(old) << "the old scene stays until the new one is active";
        EXPECT_EQ(Root("Level2Thing"), nullptr) << "nothing of the new scene is seen while it loads";
        EXPECT_EQ(scenes.ActiveSceneName(), "Level1");
    }
    ASSERT_TRUE(operation->Succeeded());
    EXPECT_GE(frames, 2);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 0.9f) << "reading is done in steps";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "0.9 is reported for a frame before activation";
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0]->Name(), "Level2");
    EXPECT_EQ(scenes.ActiveSceneBuildIndex(), 2);
    EXPECT_FALSE(old);
    EXPECT_NE(Root("Kept"), nullptr);
    // Shows that the object survived by being moved, not by being made again in the new scene.
    EXPECT_EQ(Root("Kept")->GetScene(), runtime->PersistentScene());
    EXPECT_EQ(Count("Scene 'Level2' (build index 2) is active."), 1u);

    // Done is done: a late callback runs at once, and nothing more happens in later frames.
    operation->OnCompleted([&](engine::SceneLoadOperation&) { ++completions; });
    runtime->StepFrames(3);
    // The second call came from the late callback. The first one is not repeated in the three
    // frames that follow.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(notified.size(), 1u);
}

TEST_F(SceneManagerTest, AFailedLoadLeavesTheLoadedScenesAsTheyWere) {
    ASSERT_TRUE(scenes.LoadScene("Level1").activated);
    engine::Ref<GameObject> old = Root("Level1Thing");
    int notified = 0;
    scenes.SceneLoaded.AddListener([&](engine::Scene* const&) { ++notified; });

    // The three build indices belong to Boot, Level1 and Level2, so this scene is outside the
    // list; a load by name still gets as far as reading its contents.
    auto operation = scenes.LoadSceneAsync("Bad");
    bool completed = false;
    operation->OnCompleted([&](engine::SceneLoadOperation&) { completed = true; });
    EXPECT_TRUE(runtime->StepUntil([&] { return operation->IsDone(); }, 50));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(operation->Succeeded());
    ASSERT_EQ(operation->Errors().size(), 1u);
    // The path leads to the fault within the scene file: first object, first component, field
    // speed.
    EXPECT_EQ(operation->Errors()[0].pointer, "/objects/0/components/0/speed");
    EXPECT_TRUE(log.Contains("SceneProbe has no field 'speed'"));
    EXPECT_TRUE(log.Contains("Scene 'Bad' was not loaded (1 error); scene 'Level1' stays open."));

    // A name that leaves the scenes folder never reaches the disk.
    engine::SceneLoadResult refused = scenes.LoadScene("../content/scenes/Level2");
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_NE(refused.errors[0].message.find("scene name refused"), std::string::npos);

    // Both failures are behind us here, so these checks cover the broken file and the refused name
    // together. The absence of an Awake shows that the bad scene was turned down before any of its
    // objects woke.
    EXPECT_TRUE(old);
    EXPECT_EQ(scenes.ActiveSceneName(), "Level1");
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(Root("BadThing"), nullptr);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "BadThing:Awake"), 0);
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameBecomesActiveAtItsEnd) {
    ASSERT_TRUE(scenes.LoadScene("Level1").activated);
    Reloader* reloader = Make("Retry")->AddComponent<Reloader>();
    reloader->scene = "Level2";
    // The reloader lives in the scene that is about to be replaced, so its bare pointer must not
    // be used after the step.
    engine::Ref<Reloader> alive = reloader;

    runtime->Step();
    EXPECT_FALSE(alive) << "the reloader's scene was replaced";
    EXPECT_EQ(scenes.ActiveSceneName(), "Level2");
    EXPECT_LT(JournalIndex("Reloader:still here, Retry"), JournalIndex("Level1Thing:OnDestroy"))
        << "the old scene went after the Update that asked for the load had returned";
    EXPECT_EQ(Count("Scene 'Level2' (build index 2) is active."), 1u);
}

TEST_F(SceneManagerTest, TemplatesLoadByNameAtOnceAndAsynchronouslyAndNamesCannotEscape) {
    ASSERT_TRUE(scenes.LoadScene("Level1").activated);
    GameObject* red = engine::Resources::Load("Skins/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Name(), "Red");
    EXPECT_FALSE(red->ActiveInHierarchy()) << "a prototype never wakes";
    // The same component at the same address: a second load by name hands out the prototype
    // already held, not a fresh one.
    EXPECT_EQ(engine::Resources::Load<SceneProbe>("Skins/Red"), red->GetComponent<SceneProbe>());
    GameObject* copy = runtime->Instantiate(*red);
    // A copy of a template goes into the active scene, so it will be removed with that scene.
    EXPECT_EQ(copy->GetScene(), runtime->ActiveScene());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Red:Awake"), 1) << "only the copy woke";

    auto request = engine::Resources::LoadAsync("GlobalManagers");
    EXPECT_FALSE(request->IsDone());
    int completed = 0;
    request->OnCompleted([&](engine::ResourceRequest&) { ++completed; });
    EXPECT_TRUE(runtime->StepUntil([&] { return request->IsDone(); }, 10));
    ASSERT_TRUE(request->Succeeded());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->Prototype(), engine::Resources::Load("GlobalManagers")) << "loaded once";

    // Names use forward slashes and stay below the templates folder. Steps upwards, absolute
    // paths, drive letters, backslashes, doubled or trailing slashes and a leading dot are turned
    // down, even where the path would lead back to a real template, as with "./Red" or
    // "Skins\\Red" written another way.
    const char* refused[] = {"../x", "Skins/../../x", "/etc/passwd", "Skins\\Red", "Skins//Red", "Skins/",
                             "",     "./Red",         "C:/x"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        // Emptied for each name, or a refusal logged for an earlier one would satisfy the check.
        log.Clear();
        EXPECT_EQ(engine::Resources::Load(name), nullptr);
        EXPECT_TRUE(log.Contains("refused")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        auto bad = engine::Resources::LoadAsync(name);
        // No step is taken first, so a refused request is already finished when it is returned,
        // with its error in place.
        EXPECT_TRUE(bad->IsDone()) << "refused at once";
        EXPECT_FALSE(bad->Succeeded());
        ASSERT_EQ(bad->Errors().size(), 1u);
        EXPECT_NE(bad->Errors()[0].message.find("refused"), std::string::npos);
    }
    log.Clear();
    EXPECT_EQ(engine::Resources::Load("Skins/Blue"), nullptr);
    // This name is well formed, so it gets past the refusal and fails on the missing file. The
    // message gives the path that was tried.
    EXPECT_TRUE(log.Contains("templates/Skins/Blue.template.json at /: there is no such file"));
}

}  // namespace
