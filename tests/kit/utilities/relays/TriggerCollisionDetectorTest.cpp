/*
 * Checks a trigger area that reports objects entering and leaving it, filtered by a layer mask.
 * The fixture builds areas whose two hooks append to shared lists, and the tests move bodies in
 * and out by setting positions and stepping the physics. The lists are compared whole, so order,
 * repeats and unwanted reports all count.
 */
#include "kit/utilities/relays/TriggerCollisionDetector.h"

#include "tests/kit/utilities/relays/RelayPhysicsTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class TriggerCollisionDetectorTest : public relaytest::RelayPhysicsTest {
protected:
    std::vector<GameObject*> entered;
    std::vector<GameObject*> left;

    // Every area made here feeds the same two lists, so a test with several areas must clear them
    // between cases.
    ZUtilities::TriggerCollisionDetector* Area(const engine::Vector3& at) {
        GameObject* area = Box("Area", at, 0, true);
        auto* detector = area->AddComponent<ZUtilities::TriggerCollisionDetector>();
        detector->OnAreaEntered.AddListener([this](GameObject* object) { entered.push_back(object); });
        detector->OnAreaLeft.AddListener([this](GameObject* object) { left.push_back(object); });
        return detector;
    }
};

TEST_F(TriggerCollisionDetectorTest, ReportsEntryAndLeaveOfObjectsOnMaskedLayersOnly) {
    struct Case {
        const char* name;
        bool defaultMask;
        std::uint32_t mask;
        int layer;
        bool reported;
    };
    // The default mask must cover layer 3 but not 0, 2 or 4, which also rules out the number 3
    // used as a mask, as that would select layers 0 and 1. Layer 31 tests the top bit of the
    // 32-bit mask, and 1u keeps that shift unsigned.
    const Case cases[] = {
        {"default mask, layer 3", true, 0, 3, true},
        {"default mask, layer 0", true, 0, 0, false},
        {"default mask, layer 2", true, 0, 2, false},
        {"default mask, layer 4", true, 0, 4, false},
        {"layers 0 and 31, layer 31", false, 1u | (1u << 31), 31, true},
        {"layers 0 and 31, layer 0", false, 1u | (1u << 31), 0, true},
        {"layers 0 and 31, layer 3", false, 1u | (1u << 31), 3, false},
        {"nothing, layer 3", false, 0u, 3, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        left.clear();
        x += 100.0f;  // each case far from the others
        ZUtilities::TriggerCollisionDetector* area = Area({x, 0, 0});
        // Left untouched for the default rows, so that the component's own initial mask is what
        // gets tested.
        if (!c.defaultMask) area->layerMask = c.mask;
        GameObject* ant = Box("Ant", {x, 0, 0}, c.layer, false, true);

        StepPhysics(4);  // entry, then stays: still one report
        const std::vector<GameObject*> expectEntered =
            c.reported ? std::vector<GameObject*>{ant} : std::vector<GameObject*>{};
        EXPECT_EQ(entered, expectEntered);
        EXPECT_TRUE(left.empty());

        // Earlier areas and ants stay in the world, so distances matter: the first area is at x =
        // 100, its ant ends at 150, and the next area is at 200, clear of both.
        ant->GetTransform()->SetPosition({x + 50.0f, 0, 0});
        StepPhysics(2);
        // An object whose entry was filtered out must not be reported as leaving either.
        EXPECT_EQ(left, expectEntered);
        EXPECT_EQ(entered, expectEntered) << "leaving reports no entry";
    }
}

// An object going in and out is reported every time, not only the first.
TEST_F(TriggerCollisionDetectorTest, ReportsEachEntryAgainAfterALeave) {
    Area({0, 0, 0});
    GameObject* ant = Box("Ant", {10, 0, 0}, 3, false, true);
    for (int round = 0; round < 3; ++round) {
        ant->GetTransform()->SetPosition({0, 0, 0});
        // Frames are stepped after each move so that the physics sees both positions; without them
        // the second move would simply overwrite the first.
        StepPhysics(2);
        ant->GetTransform()->SetPosition({10, 0, 0});
        StepPhysics(2);
    }
    EXPECT_EQ(entered, (std::vector<GameObject*>{ant, ant, ant}));
    EXPECT_EQ(left, (std::vector<GameObject*>{ant, ant, ant}));
}

TEST_F(TriggerCollisionDetectorTest, TellsObjectsApartWhenSeveralAreInside) {
    Area({0, 0, 0});
    GameObject* first = Box("First", {0.2f, 0, 0}, 3, false, true);
    // Stepping before the second body exists fixes the order of the entry reports that the final
    // comparison expects.
    StepPhysics(2);
    GameObject* second = Box("Second", {-0.2f, 0, 0}, 3, false, true);
    // Inside the area too, but on layer 0, which the default mask leaves out, so it must appear in
    // neither list.
    Box("Pebble", {0, 0.2f, 0}, 0, false, true);
    StepPhysics(2);
    // Only this body moves out; the one still inside must not be reported as leaving, nor as
    // entering again.
    first->GetTransform()->SetPosition({20, 0, 0});
    StepPhysics(2);
    EXPECT_EQ(entered, (std::vector<GameObject*>{first, second}));
    EXPECT_EQ(left, (std::vector<GameObject*>{first}));
}

}  // namespace
