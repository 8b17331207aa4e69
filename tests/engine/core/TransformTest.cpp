/*
 * Tests the transform hierarchy: world placement derived from parents, moves between parents,
 * child order, and the lists left after objects are destroyed. Make puts an object under the given
 * parent or among the roots of the active scene, and the tests then read the relation from both
 * ends, from the list to the object and from the object to its sibling index. A root has such an
 * index too, its place in the scene's list.
 */
#include "tests/support/RuntimeTest.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

class TransformTest : public testsupport::RuntimeTest {};

// Rotations leave small rounding errors, so vectors are compared per axis with a tolerance.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

Quaternion Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)); }

TEST_F(TransformTest, WorldValuesComeFromTheParents) {
    Transform* parent = Make("parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Yaw(90));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent)->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+Z) to +X; the parent's scale doubles the offset.
    ExpectNear(child->Position(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    // The inverse runs the same steps backwards: (12, 0, 0) less the parent's position is (2, 0,
    // 0), turned back (0, 0, 2), halved (0, 0, 1).
    ExpectNear(parent->InverseTransformPoint(child->Position()), {0, 0, 1});
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    // A vector is turned and scaled, whereas the direction above is turned and keeps its length.
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    // The parent's right is world -Z after its turn.
    ExpectNear(parent->Right(), {0, 0, -1});
    // Four units along world -Z lie along the parent's right, and its scale of 2 makes them 2 in
    // local x.
    child->SetPosition({10, 0, -4});
    ExpectNear(child->LocalPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    Transform* a = Make("a")->GetTransform();
    a->SetPosition({5, 0, 0});
    a->SetRotation(Yaw(90));
    Transform* b = Make("b")->GetTransform();
    b->SetPosition({1, 2, 3});

    EXPECT_TRUE(b->SetParent(a, true));
    ExpectNear(b->Position(), {1, 2, 3});
    ExpectNear(b->Forward(), {0, 0, 1});
    EXPECT_EQ(a->ChildCount(), 1u);

    // World (1, 2, 3) seen from a is (-4, 2, 3) turned back by 90 degrees, which is (-3, 2, -4).
    // Detaching with false keeps these numbers, so they become the world position.
    Vector3 local = b->LocalPosition();
    EXPECT_TRUE(b->SetParent(nullptr, false));
    ExpectNear(b->Position(), local);
    // A detached object joins the scene's roots at the end.
    EXPECT_EQ(b->GetGameObject()->GetScene()->Roots().back(), b->GetGameObject());

    EXPECT_TRUE(b->SetParent(a));
    // b is already a child of a, so this would close a loop; the call logs the reason and a stays
    // a root.
    EXPECT_FALSE(a->SetParent(b)) << "a cycle is refused";
    EXPECT_TRUE(log.Contains("its own ancestor"));
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(TransformTest, ChildOrderAndLookups) {
    Transform* root = Make("root")->GetTransform();
    Transform* first = Make("first", root)->GetTransform();
    Transform* second = Make("second", root)->GetTransform();
    Transform* grandchild = Make("leaf", first)->GetTransform();
    EXPECT_EQ(root->GetChild(0), first);
    EXPECT_EQ(root->GetChild(1), second);
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(second->SiblingIndex(), 1u);
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), second);
    EXPECT_EQ(first->SiblingIndex(), 1u);
    EXPECT_EQ(root->Find("first/leaf"), grandchild);
    EXPECT_EQ(root->Find("first/none"), nullptr);
    EXPECT_EQ(grandchild->Root(), root);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
    GameObject* inactive = Make("inactive");
    inactive->SetActive(false);
    GameObject* go = Make("go");
    go->GetTransform()->SetParent(inactive->GetTransform());
    // The object's own flag is untouched; just the state inherited from the parent changes, so
    // leaving that parent brings the object back without a SetActive call.
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(go->ActiveInHierarchy());
    go->GetTransform()->SetParent(nullptr);
    EXPECT_TRUE(go->ActiveInHierarchy());
}

}  // namespace

namespace {

std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::GameObject* go : objects) names.push_back(go->Name());
    return names;
}

std::vector<std::string> ChildNames(const Transform& parent) {
    std::vector<engine::GameObject*> objects;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        objects.push_back(parent.GetChild(i)->GetGameObject());
    return Names(objects);
}

// Objects leave the middle of a list in any order, many in one frame: the others keep their order
// and their indices, whether the list is read between the removals or only after them.
TEST_F(TransformTest, DestroyingManyInAnyOrderKeepsTheOrderOfTheRest) {
    struct Case {
        const char* what;
        std::vector<int> destroyed;  // of 0..7, in this order
        bool readBetween;
    } const cases[] = {
        {"from the front", {0, 1, 2}, false},
        {"from the back", {7, 6, 5}, false},
        {"scattered, then read", {3, 0, 6, 1}, false},
        {"scattered, read after each", {3, 0, 6, 1}, true},
        {"all of them", {4, 0, 7, 2, 1, 6, 3, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A scene of its own gives each case a root list holding just the objects made here.
        engine::Scene* scene = runtime->CreateScene(c.what);
        runtime->SetActiveScene(scene);
        Transform* parent = Make("parent")->GetTransform();
        std::vector<engine::GameObject*> roots, children;
        for (int i = 0; i < 8; ++i) {
            roots.push_back(Make("r" + std::to_string(i)));
            children.push_back(Make("c" + std::to_string(i), parent));
        }
        // The parent was made first and so heads the roots. With 3, 0, 6 and 1 destroyed, r2, r4,
        // r5 and r7 follow it.
        std::vector<std::string> expectedRoots = {"parent"}, expectedChildren;
        for (int i = 0; i < 8; ++i) {
            if (std::find(c.destroyed.begin(), c.destroyed.end(), i) != c.destroyed.end()) continue;
            expectedRoots.push_back("r" + std::to_string(i));
            expectedChildren.push_back("c" + std::to_string(i));
        }
        for (int i : c.destroyed) {
            runtime->DestroyImmediate(roots[i]);
            runtime->DestroyImmediate(children[i]);
            if (c.readBetween) {
                // A read between removals must not find the gap left by a destroyed object as a
                // null entry.
                EXPECT_FALSE(std::count(scene->Roots().begin(), scene->Roots().end(), nullptr));
                EXPECT_EQ(parent->GetChild(0) != nullptr, parent->ChildCount() > 0);
            }
        }
        EXPECT_EQ(Names(scene->Roots()), expectedRoots);
        EXPECT_EQ(ChildNames(*parent), expectedChildren);
        // Indices close up with the list: after the removal of 3, 0, 6 and 1, c2 has index 0 and
        // c7 index 3.
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            EXPECT_EQ(parent->GetChild(i)->SiblingIndex(), i);
        for (std::size_t i = 0; i < scene->Roots().size(); ++i)
            EXPECT_EQ(scene->Roots()[i]->GetTransform()->SiblingIndex(), i);
        // A list closed up takes new members at its end and moves them about as before.
        Transform* late = Make("late", parent)->GetTransform();
        late->SetAsFirstSibling();
        EXPECT_EQ(parent->GetChild(0), late);
        EXPECT_EQ(late->SiblingIndex(), 0u);
        EXPECT_EQ(parent->ChildCount(), expectedChildren.size() + 1);
        runtime->UnloadScene(scene);
    }
}

}  // namespace
