/*
 * Tests how the runtime copies object trees, and how references, component lookups and scene
 * unloading treat the objects involved. Most cases build a small tree, put Linker components on it
 * as probes, call Instantiate and compare the copy with the source. The later cases use
 * AntTemplate, whose children carry no components: a copy of it shares those children with the
 * template until something asks for them, and each parameterized case asks in a different way.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Ref.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

// A component with the kinds of fields Instantiate must copy: plain values, references into the
// copied tree, and references to things outside it.
class Linker : public engine::Component {
public:
    int value = 0;
    std::vector<float> numbers;
    Ref<GameObject> inside;
    Ref<Linker> insideComponent;
    Ref<GameObject> outside;
    bool awoke = false;
    Ref<Transform> childSeenAtAwake;

    // This also runs on objects without children, such as the child in the first test, so it
    // relies on GetChild accepting an index that has no child.
    void Awake() override {
        awoke = true;
        // Everything of the copied tree exists when any of it wakes.
        childSeenAtAwake = GetTransform()->GetChild(0);
    }
};

class InstantiateTest : public testsupport::RuntimeTest {};

TEST_F(InstantiateTest, CopiesFieldsAndRemapsReferencesInsideTheTree) {
    GameObject* outsider = Make("outsider");
    GameObject* root = Make("root");
    // Layer 5 and the child's position differ from what a fresh object has, so a copy that skipped
    // them would be noticed.
    root->SetLayer(5);
    GameObject* child = Make("child", root->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* rootLinker = root->AddComponent<Linker>();
    auto* childLinker = child->AddComponent<Linker>();
    rootLinker->value = 7;
    rootLinker->numbers = {1.5f, 2.5f};
    rootLinker->inside = child;
    rootLinker->insideComponent = childLinker;
    rootLinker->outside = outsider;
    // The root's linker points down and the child's points up. Whichever object is copied first
    // therefore refers to one that has no copy yet, so remapping can't be finished object by
    // object.
    childLinker->inside = root;

    GameObject* copy = runtime->Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->Name(), "root");
    EXPECT_EQ(copy->Layer(), 5);
    // Fatal on a wrong count, because the next line follows the pointer to the first child.
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 1u);
    GameObject* copiedChild = copy->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(copiedChild->GetTransform()->LocalPosition(), engine::Vector3(1, 2, 3));

    auto* copiedLinker = copy->GetComponent<Linker>();
    auto* copiedChildLinker = copiedChild->GetComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    ASSERT_NE(copiedChildLinker, nullptr);
    EXPECT_EQ(copiedLinker->value, 7);
    EXPECT_EQ(copiedLinker->numbers, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_TRUE(copiedLinker->inside == copiedChild);
    EXPECT_TRUE(copiedLinker->insideComponent == copiedChildLinker);
    EXPECT_TRUE(copiedLinker->outside == outsider) << "references out of the tree are kept";
    EXPECT_TRUE(copiedChildLinker->inside == copy);
    // The original is untouched.
    EXPECT_TRUE(rootLinker->inside == child);
    EXPECT_TRUE(childLinker->inside == root);

    EXPECT_TRUE(copiedLinker->awoke) << "awake at once";
    // The copy's own Awake writes this field, so the copied child must already have been in place
    // when the root's copy woke.
    EXPECT_TRUE(copiedLinker->childSeenAtAwake == copiedChild->GetTransform());
    EXPECT_NE(copy->Id(), root->Id());
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateStaysAsleepUnderAParent) {
    GameObject* templ = Make("template");
    // Switched off before the Linker is added; otherwise the component would wake at once and the
    // template would not be asleep.
    templ->SetActive(false);
    auto* linker = templ->AddComponent<Linker>();
    Make("x", templ->GetTransform());
    EXPECT_FALSE(linker->awoke);
    GameObject* holder = Make("holder");
    holder->GetTransform()->SetPosition({10, 0, 0});
    GameObject* copy = runtime->Instantiate(*templ, holder->GetTransform());
    // The copy takes over the template's own inactive flag, so it stays asleep even though its new
    // parent is active.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(copy->GetComponent<Linker>()->awoke);
    EXPECT_EQ(copy->GetTransform()->Parent(), holder->GetTransform());
    // The local position is unchanged and the parent stands at x = 10, which gives the copy a
    // world position of x = 10.
    EXPECT_EQ(copy->GetTransform()->Position(), engine::Vector3(10, 0, 0))
        << "local values kept under the parent";
    // Activation wakes the copy alone; the template it came from must stay asleep.
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<Linker>()->awoke);
    EXPECT_FALSE(linker->awoke);
}

// Passing a component copies its whole object and returns the counterpart of that component. Two
// Linkers of the same type sit on the object, so returning merely the first match would give value
// 1 instead of 2.
TEST_F(InstantiateTest, InstantiatingAComponentReturnsTheCopysComponent) {
    GameObject* go = Make("g");
    go->AddComponent<Linker>()->value = 1;
    auto* second = go->AddComponent<Linker>();
    second->value = 2;
    Linker* copy = runtime->Instantiate(*second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->value, 2);
    EXPECT_NE(copy->GetGameObject(), go);
}

TEST_F(InstantiateTest, RefsFollowTheObjectsLife) {
    GameObject* go = Make("g");
    Ref<GameObject> ref(go);
    Ref<GameObject> none;
    EXPECT_TRUE(ref);
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    runtime->Destroy(go);
    // Destroy only queues the object; the step's end is what removes it and makes the reference
    // dead.
    runtime->Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == none) << "a dead reference equals none";
    // A new object in the freed slot is not the old one.
    GameObject* next = Make("next");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ref == next);
}

TEST_F(InstantiateTest, FindFirstWalksTheHierarchyInOrder) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    // a1 is created after b but hangs under a, so a walk down the hierarchy meets it first, while
    // one in order of creation would meet b first.
    GameObject* a1 = Make("a1", a->GetTransform());
    auto* deep = a1->AddComponent<Linker>();
    auto* second = b->AddComponent<Linker>();
    EXPECT_EQ(runtime->FindFirst<Linker>(), deep);
    a->SetActive(false);
    // Without the flag, objects under an inactive parent are passed over, so the search goes on to
    // b. Passing true brings them back in.
    EXPECT_EQ(runtime->FindFirst<Linker>(), second);
    EXPECT_EQ(runtime->FindFirst<Linker>(true), deep);
    EXPECT_EQ(runtime->FindAll<Linker>(true).size(), 2u);
    // Objects kept across loads are found too.
    runtime->KeepAcrossLoads(b);
    EXPECT_EQ(b->GetScene(), runtime->PersistentScene());
    // a is still inactive, so the only match now lives in the persistent scene and the search has
    // to reach it there.
    EXPECT_EQ(runtime->FindFirst<Linker>(), second);
}

// Lookups by a base type: a type that was found not to be one stays not one, and one that is
// is found wherever it sits, however many other types were looked at before.
class Tagged : public engine::Component {};
// Derives from Linker, so it must answer to a lookup for Linker as well as to one for its own
// type.
class TaggedLinker : public Linker {};
template <int N>
class Other : public engine::Component {};

TEST_F(InstantiateTest, LookingUpByABaseTypeTellsTheTypesApartEveryTime) {
    GameObject* mixed = Make("mixed");
    mixed->AddComponent<Other<1>>();
    mixed->AddComponent<Tagged>();
    mixed->AddComponent<Other<2>>();
    mixed->AddComponent<TaggedLinker>();
    // The first round meets the types fresh and the later ones repeat the same questions, so an
    // answer remembered wrongly would show up in round two or three.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(mixed->GetComponent<Linker>(), mixed->GetComponent<TaggedLinker>());
        EXPECT_NE(mixed->GetComponent<Linker>(), nullptr);
        EXPECT_NE(mixed->GetComponent<Tagged>(), nullptr);
        // Four components were added, and the object's transform makes the fifth.
        EXPECT_EQ(mixed->GetComponents<engine::Component>().size(), 5u) << "the transform too";
        // Other<3> is added nowhere and differs from the two present types only in its template
        // argument.
        EXPECT_EQ(mixed->GetComponent<Other<3>>(), nullptr);
    }
    GameObject* plain = Make("plain");
    auto* linker = plain->AddComponent<Linker>();
    EXPECT_EQ(plain->GetComponent<Linker>(), linker) << "Linker itself, after TaggedLinker";
    // One match is the TaggedLinker on mixed, the other the Linker on plain.
    EXPECT_EQ(runtime->FindAll<Linker>().size(), 2u);
}

TEST_F(InstantiateTest, UnloadingASceneDestroysItsObjectsAndKeepsPersistentOnes) {
    engine::Scene* level = runtime->CreateScene("Level", 1);
    engine::Scene* first = runtime->ActiveScene();
    // New objects go into the active scene, so level has to be active before the two objects are
    // made.
    runtime->SetActiveScene(level);
    Ref<GameObject> inLevel(Make("in level"));
    Ref<GameObject> kept(Make("kept"));
    // This moves the object out of level, and so has to come before the unload.
    runtime->KeepAcrossLoads(kept.Get());
    runtime->SetActiveScene(first);
    runtime->UnloadScene(level);
    // No step runs in between: unloading destroys the scene's objects at once, unlike Destroy,
    // which waits for the end of the frame.
    EXPECT_FALSE(inLevel);
    EXPECT_TRUE(kept);
    EXPECT_EQ(runtime->LoadedScenes().size(), 2u);
}

// ---- children that are only placement ------------------------------------------------------

// A template as the content library keeps one, in the hidden scene: an ant with a body, and under
// the body legs, a head and a carrying socket, none of them with a component.
struct AntTemplate {
    GameObject* root;
    GameObject* socket;

    explicit AntTemplate(engine::Runtime& runtime) {
        GameObject* holder = runtime.CreateHiddenHolder("Templates");
        root = runtime.CreateGameObject("Ant", holder->GetTransform());
        Transform* body = runtime.CreateGameObject("Body", root->GetTransform())->GetTransform();
        // The order of creation fixes the sibling order: Legs 0, Head 1, Socket 2. The cases below
        // fetch the socket by index 2.
        runtime.CreateGameObject("Legs", body);
        runtime.CreateGameObject("Head", body)->GetTransform()->SetLocalPosition({0, 0.15f, 0.2f});
        socket = runtime.CreateGameObject("Socket", body);
        socket->GetTransform()->SetLocalPosition({0, 0.45f, 0});
        socket->SetLayer(4);
    }
};

struct PlacementCase {
    // Also used as the suffix of the generated test's name.
    const char* name;
    // Asks the copy for its children in some way; returns the socket it found.
    Transform* (*ask)(GameObject& copy);
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class InstantiatePlacement : public InstantiateTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(InstantiatePlacement, ACopyMakesItsOwnPlacementChildrenWhenAskedForThem) {
    AntTemplate ant(*runtime);
    Transform* holder = Make("Swarm")->GetTransform();
    holder->SetPosition({10, 0, 0});
    GameObject* copy = runtime->Instantiate(*ant.root, holder);
    // MadeChildren reports the children that exist so far without causing any to be made, which
    // GetChild or Find would do.
    EXPECT_TRUE(copy->GetTransform()->MadeChildren().empty()) << "shared with the template until asked for";
    EXPECT_EQ(copy->GetComponentInChildren<Linker>(), nullptr);

    Transform* socket = GetParam().ask(*copy);

    ASSERT_NE(socket, nullptr);
    EXPECT_NE(socket, ant.socket->GetTransform());
    EXPECT_EQ(socket->GetGameObject()->Name(), "Socket");
    EXPECT_EQ(socket->GetGameObject()->Layer(), 4);
    EXPECT_TRUE(socket->GetGameObject()->ActiveInHierarchy());
    // x = 10 comes from the holder and y = 0.45 from the socket's local position; the ant and its
    // body add nothing.
    EXPECT_EQ(socket->Position(), engine::Vector3(10, 0.45f, 0));
    EXPECT_EQ(socket->SiblingIndex(), 2u);
    EXPECT_EQ(socket->Parent()->GetGameObject()->Name(), "Body");
    // Making the copy's children must not take them away from the template or add to it.
    EXPECT_EQ(ant.root->GetTransform()->GetChild(0)->ChildCount(), 3u) << "the template keeps its own";
}

// The lambdas capture nothing, so they convert to the plain function pointer in PlacementCase. A
// null result fails the test's ASSERT_NE.
const PlacementCase kPlacementCases[] = {
    {"ByChildIndex", [](GameObject& copy) { return copy.GetTransform()->GetChild(0)->GetChild(2); }},
    {"ByPath", [](GameObject& copy) { return copy.GetTransform()->Find("Body/Socket"); }},
    {"ByAddingAChild",
     [](GameObject& copy) {
         // A new child comes after the ones the copy shared, as it would after copied ones.
         Transform* body = copy.GetTransform()->GetChild(0);
         // The body's children may still be shared here. They must come first, giving Legs, Head,
         // Socket, Load; otherwise Load would land at index 0.
         engine::Runtime::Current()->CreateGameObject("Load", body);
         return body->ChildCount() == 4 && body->GetChild(3)->GetGameObject()->Name() == "Load" ? body->GetChild(2)
                                                                                             : nullptr;
     }},
    {"ByParentingUnderIt",
     [](GameObject& copy) {
         // Load is first made without a parent and then moved, which reaches the copy through
         // SetParent rather than through creation. Body must stay at index 0 and Load follow at 1.
         GameObject* load = engine::Runtime::Current()->CreateGameObject("Load");
         load->GetTransform()->SetParent(copy.GetTransform());
         Transform* root = copy.GetTransform();
         return root->ChildCount() == 2 && root->GetChild(1) == load->GetTransform() ? root->Find("Body/Socket")
                                                                                     : nullptr;
     }},
    {"ByCopyingTheCopy",
     [](GameObject& copy) {
         // The source here is itself a copy whose children have not been asked for. Using the same
         // parent keeps the expected world position at x = 10.
         GameObject* again = engine::Runtime::Current()->Instantiate(copy, copy.GetTransform()->Parent());
         return again->GetTransform()->Find("Body/Socket");
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstantiatePlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(InstantiateTest, ACopyThatRefersToAPlacementChildGetsItsOwnAtOnce) {
    AntTemplate ant(*runtime);
    auto* linker = ant.root->AddComponent<Linker>();
    // A reference to a child that is otherwise only placement: the copy needs a real object of its
    // own to point to, so its making can't be put off.
    linker->inside = ant.socket;

    GameObject* copy = runtime->Instantiate(*ant.root);

    GameObject* socket = copy->GetComponent<Linker>()->inside.Get();
    ASSERT_NE(socket, nullptr);
    EXPECT_NE(socket, ant.socket);
    // Looking the socket up by path must return the object the reference already holds, not make a
    // second one.
    EXPECT_EQ(copy->GetTransform()->Find("Body/Socket"), socket->GetTransform());
}

TEST_F(InstantiateTest, ChildrenWithComponentsAndChildrenOfLiveObjectsAreCopiedAtOnce) {
    AntTemplate ant(*runtime);
    ant.socket->AddComponent<Linker>();
    GameObject* withComponent = runtime->Instantiate(*ant.root);
    // MadeChildren counts direct children, so the 1 is Body. It has no component itself but is
    // needed as the parent of the socket, which has one.
    EXPECT_EQ(withComponent->GetTransform()->MadeChildren().size(), 1u);
    EXPECT_NE(withComponent->GetComponentInChildren<Linker>(), nullptr);

    // This source is an ordinary object in the active scene, not under a hidden holder, so even
    // its component-free child is copied right away.
    GameObject* live = Make("live");
    Make("child", live->GetTransform());
    GameObject* liveCopy = runtime->Instantiate(*live);
    EXPECT_EQ(liveCopy->GetTransform()->MadeChildren().size(), 1u);
}

}  // namespace
