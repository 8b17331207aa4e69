/*
 * Pins down when components wake, start, update, get disabled and are destroyed, and in which
 * order. Recorder components write tagged entries such as "a:Awake" into one shared journal, and
 * the tests compare it with the expected sequence after activation changes, steps or destruction.
 * Waking and enabling happen directly on activation, whereas Start waits for the next frame and
 * Destroy for the end of the current one. Tests that care only about some moments clear the
 * journal first or filter out the per-frame entries.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"

#include <algorithm>

using engine::GameObject;
using testsupport::Recorder;

namespace {

class LifecycleTest : public testsupport::RuntimeTest {
protected:
    std::vector<std::string> journal;

    // Each recorder gets the same journal, so the order of calls across different objects can be
    // compared.
    Recorder* Add(GameObject* go, const std::string& tag) {
        return go->AddComponent<Recorder>(&journal, tag);
    }
    // The journal without the per-frame moments, which most cases do not care about.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            if (e.ends_with("Update")) continue;  // FixedUpdate, Update and LateUpdate
            out.push_back(e);
        }
        return out;
    }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, OneBatchIsAwakeBeforeAnyStarts) {
    {
        // The inner block matters: the batch's destructor at its closing brace is what lets the
        // held-back components wake.
        engine::Runtime::AwakeBatch batch(*runtime);
        Add(Make("a"), "a");
        GameObject* b = Make("b");
        Add(b, "b");
        Add(Make("c", b->GetTransform()), "c");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the batch is open";
    }
    // Each object is woken and enabled before the next one's turn, parent b before its child c.
    // Start is absent until a step runs.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"}));
    runtime->Step();
    EXPECT_EQ(Events(), (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable",
                                 "a:Start", "b:Start", "c:Start"}));
}

TEST_F(LifecycleTest, FrameMomentsComeInFrameOrder) {
    // 0.02 s frames: exactly one physics step per frame.
    runtime = nullptr;
    // The frame length is handed over on construction, so the fixture's runtime has to be replaced
    // rather than adjusted.
    engine::RuntimeSettings settings;
    settings.frameSeconds = 0.02;
    runtime = std::make_unique<engine::Runtime>(settings);
    Add(Make("x"), "x");
    // Drops the Awake and OnEnable entries that adding the recorder produced.
    journal.clear();
    runtime->Step();
    EXPECT_EQ(journal, (Journal{"x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationCases) {
    struct Case {
        const char* name;
        void (*act)(GameObject* parent, GameObject* child, Recorder* p, Recorder* c);
        Journal expected;  // after the object pair was made active and the journal cleared
    };
    const Case cases[] = {
        {"deactivate parent disables both",
         [](GameObject* parent, GameObject*, Recorder*, Recorder*) { parent->SetActive(false); },
         {"p:OnDisable", "c:OnDisable"}},
        {"reactivate parent enables both without a second awake",
         [](GameObject* parent, GameObject*, Recorder*, Recorder*) {
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}},
        {"child inactive itself stays off when the parent comes back",
         [](GameObject* parent, GameObject* child, Recorder*, Recorder*) {
             // The child goes off first, so it reports before its parent and is silent when the
             // parent is switched off and on again.
             child->SetActive(false);
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"c:OnDisable", "p:OnDisable", "p:OnEnable"}},
        {"disabling a component only disables it",
         [](GameObject*, GameObject*, Recorder* p, Recorder*) {
             p->SetEnabled(false);
             // The repeated call changes nothing, so only one OnDisable is expected.
             p->SetEnabled(false);
             p->SetEnabled(true);
         },
         {"p:OnDisable", "p:OnEnable"}},
        {"a disabled component stays off when its object comes back",
         [](GameObject* parent, GameObject*, Recorder*, Recorder* c) {
             c->SetEnabled(false);
             parent->SetActive(false);
             parent->SetActive(true);
         },
         {"c:OnDisable", "p:OnDisable", "p:OnEnable"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        runtime = nullptr;
        // The old runtime is released first because a plain assignment would build the new one
        // while the old still exists. Its shutdown also writes to the journal, so the clear below
        // has to come after this.
        runtime = std::make_unique<engine::Runtime>();
        GameObject* parent = Make("parent");
        GameObject* child = Make("child", parent->GetTransform());
        Recorder* p = Add(parent, "p");
        Recorder* c = Add(child, "c");
        journal.clear();
        k.act(parent, child, p, c);
        EXPECT_EQ(journal, k.expected);
    }
}

TEST_F(LifecycleTest, AwakeWaitsForAnInactiveObjectToBeActivated) {
    GameObject* go = Make("sleeper");
    go->SetActive(false);
    // Added while the object is inactive, so not even Awake may run during the three frames that
    // follow.
    Recorder* r = Add(go, "s");
    runtime->StepFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(r->IsActiveAndEnabled());
    go->SetActive(true);
    EXPECT_EQ(journal, (Journal{"s:Awake", "s:OnEnable"}));
    runtime->Step();
    EXPECT_EQ(Events(), (Journal{"s:Awake", "s:OnEnable", "s:Start"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButStartsOnlyWhenEnabled) {
    GameObject* go = Make("g");
    go->SetActive(false);
    Recorder* r = Add(go, "r");
    // Disabled before the object is activated; done afterwards, an OnEnable would already be in
    // the journal.
    r->SetEnabled(false);
    go->SetActive(true);
    runtime->StepFrames(2);
    // Compares the full journal rather than Events(), which also shows that no update ran while
    // the component was disabled.
    EXPECT_EQ(journal, (Journal{"r:Awake"}));
    r->SetEnabled(true);
    runtime->Step();
    EXPECT_EQ(Events(), (Journal{"r:Awake", "r:OnEnable", "r:Start"}));
}

// Makes a Recorder on a new object from inside its own Update.
class Spawner : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the new object is made, so one spawner makes one object however many frames
        // run.
        done = true;
        journal->push_back("spawn");
        GetGameObject()->GetRuntime()->CreateGameObject("late")->AddComponent<Recorder>(journal, "late");
    }
};

TEST_F(LifecycleTest, ObjectMadeMidFrameIsAwakeAtOnceAndStartsBeforeItsFirstUpdate) {
    Make("spawner")->AddComponent<Spawner>()->journal = &journal;
    runtime->Step();
    // The full journal is compared: in the frame of its making the new object neither starts nor
    // updates.
    EXPECT_EQ(journal, (Journal{"spawn", "late:Awake", "late:OnEnable"}));
    runtime->Step();
    EXPECT_EQ(Events(), (Journal{"spawn", "late:Awake", "late:OnEnable", "late:Start"}));
    EXPECT_EQ(journal.back(), "late:LateUpdate") << "updated in the frame after it was made";
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent->GetTransform());
    Add(parent, "p");
    Add(child, "c");
    runtime->Step();
    // The child is never destroyed by name; its reference shows that it goes along with its
    // parent.
    engine::Ref<GameObject> parentRef(parent), childRef(child);
    journal.clear();
    runtime->Destroy(parent);
    runtime->Destroy(parent);  // twice is once
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parent->IsDestroyQueued());
    runtime->Step();
    // Both objects are disabled before either is destroyed, and the parent comes first in each
    // pass.
    EXPECT_EQ(Events(), (Journal{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    // Gives an entry's index, or the journal's size if it is missing, so an absent "c:LateUpdate"
    // would fail the comparison.
    auto at = [&](const char* e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
    EXPECT_LT(at("c:LateUpdate"), at("p:OnDisable")) << "the marked object still runs its frame";
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(runtime->ActiveScene()->Roots().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = Make("g");
    Recorder* r = Add(go, "r");
    engine::Ref<Recorder> ref(r);
    runtime->Destroy(r);
    runtime->Destroy(go->GetTransform());  // refused: the transform goes only with its object
    runtime->Step();
    EXPECT_FALSE(ref);
    // The one component left is the transform.
    EXPECT_EQ(go->Components().size(), 1u);
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_TRUE(log.Contains("Transform goes only with its object"));
    // Start still appears although the recorder was marked before its first frame, since removal
    // waits for that frame's end.
    EXPECT_EQ(Events(), (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingOnce) {
    Add(Make("g"), "g");
    runtime->Step();
    journal.clear();
    // Releasing the runtime runs the shutdown, and the journal can be read afterwards because it
    // belongs to the test.
    runtime = nullptr;
    EXPECT_EQ(journal, (Journal{"g:OnDisable", "g:OnDestroy"}));
}

class CountsUpdates : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, OnlyLiveComponentsUpdate) {
    GameObject* go = Make("g");
    auto* c = go->AddComponent<CountsUpdates>();
    runtime->StepFrames(2);
    c->SetEnabled(false);
    runtime->StepFrames(2);
    // Enabled again before the object is switched off, so in the next two frames only the object's
    // inactive state holds back the updates.
    c->SetEnabled(true);
    go->SetActive(false);
    runtime->StepFrames(2);
    go->SetActive(true);
    runtime->StepFrames(2);
    // Eight frames run, but only the first two and the last two count: 2 + 0 + 0 + 2 = 4.
    EXPECT_EQ(c->updates, 4);
}

}  // namespace
