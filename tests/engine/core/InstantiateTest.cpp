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
    childLinker->inside = root;

    GameObject* copy = runtime->Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->Name(), "root");
    EXPECT_EQ(copy->Layer(), 5);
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
    EXPECT_TRUE(copiedLinker->childSeenAtAwake == copiedChild->GetTransform());
    EXPECT_NE(copy->Id(), root->Id());
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateStaysAsleepUnderAParent) {
    GameObject* templ = Make("template");
    templ->SetActive(false);
    auto* linker = templ->AddComponent<Linker>();
    Make("x", templ->GetTransform());
    EXPECT_FALSE(linker->awoke);
    GameObject* holder = Make("holder");
    holder->GetTransform()->SetPosition({10, 0, 0});
    GameObject* copy = runtime->Instantiate(*templ, holder->GetTransform());
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(copy->GetComponent<Linker>()->awoke);
    EXPECT_EQ(copy->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(copy->GetTransform()->Position(), engine::Vector3(10, 0, 0))
        << "local values kept under the parent";
    copy->SetActive(true);
    EXPECT_TRUE(copy->GetComponent<Linker>()->awoke);
    EXPECT_FALSE(linker->awoke);
}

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
    GameObject* a1 = Make("a1", a->GetTransform());
    auto* deep = a1->AddComponent<Linker>();
    auto* second = b->AddComponent<Linker>();
    EXPECT_EQ(runtime->FindFirst<Linker>(), deep);
    a->SetActive(false);
    EXPECT_EQ(runtime->FindFirst<Linker>(), second);
    EXPECT_EQ(runtime->FindFirst<Linker>(true), deep);
    EXPECT_EQ(runtime->FindAll<Linker>(true).size(), 2u);
    // Objects kept across loads are found too.
    runtime->KeepAcrossLoads(b);
    EXPECT_EQ(b->GetScene(), runtime->PersistentScene());
    EXPECT_EQ(runtime->FindFirst<Linker>(), second);
}

// Lookups by a base type: a type that was found not to be one stays not one, and one that is
// is found wherever it sits, however many other types were looked at before.
class Tagged : public engine::Component {};
class TaggedLinker : public Linker {};
template <int N>
class Other : public engine::Component {};

TEST_F(InstantiateTest, LookingUpByABaseTypeTellsTheTypesApartEveryTime) {
    GameObject* mixed = Make("mixed");
    mixed->AddComponent<Other<1>>();
    mixed->AddComponent<Tagged>();
    mixed->AddComponent<Other<2>>();
    mixed->AddComponent<TaggedLinker>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(mixed->GetComponent<Linker>(), mixed->GetComponent<TaggedLinker>());
        EXPECT_NE(mixed->GetComponent<Linker>(), nullptr);
        EXPECT_NE(mixed->GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(mixed->GetComponents<engine::Component>().size(), 5u) << "the transform too";
        EXPECT_EQ(mixed->GetComponent<Other<3>>(), nullptr);
    }
    GameObject* plain = Make("plain");
    auto* linker = plain->AddComponent<Linker>();
    EXPECT_EQ(plain->GetComponent<Linker>(), linker) << "Linker itself, after TaggedLinker";
    EXPECT_EQ(runtime->FindAll<Linker>().size(), 2u);
}

TEST_F(InstantiateTest, UnloadingASceneDestroysItsObjectsAndKeepsPersistentOnes) {
    engine::Scene* level = runtime->CreateScene("Level", 1);
    engine::Scene* first = runtime->ActiveScene();
    runtime->SetActiveScene(level);
    Ref<GameObject> inLevel(Make("in level"));
    Ref<GameObject> kept(Make("kept"));
    runtime->KeepAcrossLoads(kept.Get());
    runtime->SetActiveScene(first);
    runtime->UnloadScene(level);
    EXPECT_FALSE(inLevel);
    EXPECT_TRUE(kept);
    EXPECT_EQ(runtime->LoadedScenes().size(), 2u);
}

}  // namespace
