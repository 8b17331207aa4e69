/*
 * Places named objects in a runtime and asks which of a list of transforms lies nearest to a
 * point. The last argument limits how many leading entries are looked at, and zero or less means
 * the whole list. The same lookup is run on vectors, arrays, spans and lists of engine references,
 * where empty entries are skipped. With no candidate or no point the answer is null.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "kit/utilities/helpers/ZHelper.h"

namespace {

using ZUtilities::ZHelper;

class ZHelperClosestTest : public ::testing::Test {
protected:
    engine::Transform* Place(const std::string& name, engine::Vector3 position) {
        engine::GameObject* go = runtime.CreateGameObject(name);
        go->GetTransform()->SetPosition(position);
        return go->GetTransform();
    }

    engine::Runtime runtime;
};

TEST_F(ZHelperClosestTest, FindsTheNearestInThreeDimensions) {
    engine::Transform* point = Place("point", {0, 0, 0});
    engine::Transform* far = Place("far", {3, 0, 0});
    engine::Transform* nearInDepth = Place("near", {0, 0, -2});
    engine::Transform* high = Place("high", {1, 2.5f, 0});
    // The distances from the point are 3, 2 and about 2.69, so the nearest is not the first entry
    // and a limit of 1 changes the answer.
    const std::vector<engine::Transform*> components{far, nearInDepth, high};

    EXPECT_EQ(ZHelper::GetClosesetObject(components, point, 0), nearInDepth);
    EXPECT_EQ(ZHelper::GetClosesetObject(components, point, -1), nearInDepth);
    // Only the first entries count.
    EXPECT_EQ(ZHelper::GetClosesetObject(components, point, 1), far);
    // More than there are is all of them.
    EXPECT_EQ(ZHelper::GetClosesetObject(components, point, 10), nearInDepth);
}

TEST_F(ZHelperClosestTest, TiesGoToTheLowerIndex) {
    engine::Transform* point = Place("point", {1, 1, 1});
    // Both this and the next object are exactly 2 away, along different axes, so only their place
    // in the list can decide.
    engine::Transform* first = Place("first", {1, 1, 3});
    engine::Transform* second = Place("second", {1, -1, 1});
    engine::Transform* farther = Place("farther", {5, 5, 5});

    EXPECT_EQ(ZHelper::GetClosesetObject(std::vector{farther, first, second}, point, 0), first);
    // Swapping the two equal entries swaps the answer, which shows that neither the name nor the
    // axis matters.
    EXPECT_EQ(ZHelper::GetClosesetObject(std::vector{farther, second, first}, point, 0), second);
}

TEST_F(ZHelperClosestTest, NothingToLookAtGivesNone) {
    engine::Transform* point = Place("point", {0, 0, 0});
    engine::Transform* other = Place("other", {1, 0, 0});
    const std::vector<engine::Transform*> empty;

    // A limit above the size of an empty list must not cause a read past its end.
    EXPECT_EQ(ZHelper::GetClosesetObject(empty, point, 0), nullptr);
    EXPECT_EQ(ZHelper::GetClosesetObject(empty, point, 3), nullptr);
    engine::LogCapture log;
    // A candidate exists here, so the null result and the message come from the missing point
    // alone.
    EXPECT_EQ(ZHelper::GetClosesetObject(std::vector{other}, nullptr, 0), nullptr);
    EXPECT_TRUE(log.Contains("no point to measure from"));
}

TEST_F(ZHelperClosestTest, AcceptsBuffersAndReferencesAndSkipsEmptyEntries) {
    engine::Transform* point = Place("point", {0, 0, 0});
    engine::Transform* a = Place("a", {4, 0, 0});
    engine::Transform* b = Place("b", {2, 0, 0});

    // A fixed query buffer with unused slots.
    const std::array<engine::Transform*, 4> buffer{nullptr, a, b, nullptr};
    EXPECT_EQ(ZHelper::GetClosesetObject(buffer, point, 4), b);
    // The span holds the null slot and a. Empty slots count towards a limit even though they are
    // skipped, so b at distance 2 stays out of reach.
    EXPECT_EQ(ZHelper::GetClosesetObject(std::span(buffer).first(2), point, 0), a);

    const std::vector<engine::Ref<engine::Transform>> refs{a, b, nullptr};
    EXPECT_EQ(ZHelper::GetClosesetObject(refs, point, 0), b);
}

}  // namespace
