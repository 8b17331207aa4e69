/*
 * Checks a component that samples the colliders around a centre for each configured layer and
 * hands them out through a buffer and a count. The tests add layers, place boxes, step the physics
 * world so that a sampling takes place, and then read the result by layer index. They cover the
 * limit of ten, moving centres and colliders, destroyed objects, bad indices and missing centres.
 * Error reports are checked through the log that the base fixture captures.
 */
#include "kit/utilities/relays/CollisionDetector.h"

#include "engine/core/LogCapture.h"
#include "engine/physics/Collider.h"
#include "tests/kit/utilities/relays/RelayPhysicsTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::Collider;
using engine::GameObject;
using ZUtilities::CollisionDetector;

class CollisionDetectorTest : public relaytest::RelayPhysicsTest {
protected:
    GameObject* owner = Make("Detector");
    GameObject* centre = Make("Centre");
    CollisionDetector* detector = owner->AddComponent<CollisionDetector>();

    // `layers` is a bit mask, so 1u << 3 selects layer 3. The returned reference points into the
    // vector and may dangle after the next AddLayer, so use it before adding another.
    CollisionDetector::DetectionLayer& AddLayer(const std::string& name, std::uint32_t layers,
                                                float radius = 1.0f) {
        CollisionDetector::DetectionLayer layer;
        layer.Name = name;
        layer.Layers = layers;
        layer.DetectionCenter = centre->GetTransform();
        layer.DetectionRadius = radius;
        detector->detectionLayers.push_back(layer);
        return detector->detectionLayers.back();
    }

    // The live entries of a layer's result buffer, checked to be distinct and present.
    std::set<GameObject*> Detected(int layerIndex) {
        // Starting at -1 exposes a call that leaves the count unwritten: the loop is skipped and
        // the size check below fails against -1.
        int count = -1;
        const engine::Ref<Collider>* found = detector->GetCollidersInLayer(layerIndex, count);
        std::set<GameObject*> objects;
        if (found == nullptr) return objects;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(found[i]) << "entry " << i << " is empty";
            if (found[i]) objects.insert(found[i]->GetGameObject());
        }
        // The set drops repeats, so a smaller size means a repeated entry. This relies on each
        // object having a single collider, as Box gives it.
        EXPECT_EQ(static_cast<int>(objects.size()), count) << "a collider twice";
        return objects;
    }

    int Count(int layerIndex) {
        int count = -1;
        detector->GetCollidersInLayer(layerIndex, count);
        return count;
    }
};

TEST_F(CollisionDetectorTest, ReportsAtMostTenCollidersOfEachLayersMask) {
    AddLayer("Ants", 1u << 3);
    AddLayer("Ground", 1u << 0);
    // Twelve boxes spread from x = 0 to 0.55 all lie within the radius of 1, so it is the limit of
    // ten that cuts the result, not distance.
    for (int i = 0; i < 12; ++i) Box("Ant" + std::to_string(i), {i * 0.05f, 0, 0}, 3);
    GameObject* rock = Box("Rock", {0, 0.3f, 0}, 0);
    GameObject* puddle = Box("Puddle", {0, -0.3f, 0}, 0, true);
    Box("FarRock", {5, 0, 0}, 0);
    // Near enough to be found, but layer 7 is in neither mask.
    Box("Bird", {0, 0, 0.2f}, 7);
    StepPhysics(1);

    // Which ten of the twelve are returned is left open; only their number, distinctness and layer
    // are checked.
    const std::set<GameObject*> ants = Detected(0);
    EXPECT_EQ(Count(0), 10);
    for (GameObject* ant : ants) EXPECT_EQ(ant->Layer(), 3) << ant->Name();
    EXPECT_EQ(Detected(1), (std::set<GameObject*>{rock, puddle})) << "triggers count, far ones do not";
    EXPECT_EQ(detector->detectionLayers[0].DetectedCollidersCount, 10);
}

TEST_F(CollisionDetectorTest, SamplesAtTheCentresCurrentPositionEveryFrame) {
    AddLayer("Ants", 1u << 3, 0.5f);
    GameObject* ant = Box("Ant", {3, 0, 0}, 3);
    StepPhysics(1);
    EXPECT_EQ(Count(0), 0);
    // The ant spans x = 2.5 to 3.5, out of reach of a 0.5 radius at the origin, so it can only be
    // found if the centre's new position is read.
    centre->GetTransform()->SetPosition({3, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Detected(0), (std::set<GameObject*>{ant}));
    ant->GetTransform()->SetPosition({-3, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Count(0), 0) << "a count from an old frame";
}

TEST_F(CollisionDetectorTest, AnEntryWhoseColliderWasDestroyedReadsAsNone) {
    AddLayer("Ants", 1u << 3);
    GameObject* ant = Box("Ant", {0, 0, 0}, 3);
    StepPhysics(1);
    ASSERT_EQ(Count(0), 1);
    detector->SetEnabled(false);  // no new sampling: the old buffer stays
    runtime->Destroy(ant);
    StepPhysics(1);
    int count = -1;
    const engine::Ref<Collider>* found = detector->GetCollidersInLayer(0, count);
    ASSERT_EQ(count, 1);
    // The count stays 1 although the collider is gone, so callers must test each entry before
    // using it.
    EXPECT_FALSE(found[0]);
}

TEST_F(CollisionDetectorTest, AnIndexWithoutALayerGivesNothingAndIsReported) {
    AddLayer("Ants", 1u << 3);
    AddLayer("Ground", 1u << 0);
    Box("Ant", {0, 0, 0}, 3);
    StepPhysics(1);
    // With two layers, these are one below the range, the first index past the end and one far
    // beyond it.
    for (int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        log.Clear();
        // A start value of 99 proves that the call itself writes 0.
        int count = 99;
        EXPECT_EQ(detector->GetCollidersInLayer(index, count), nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
        EXPECT_TRUE(log.Contains("Detector")) << "names the object";
    }
    EXPECT_EQ(Count(0), 1) << "the real layers are untouched";
}

TEST_F(CollisionDetectorTest, ALayerWithoutACentreDetectsNothingAndIsReportedOnce) {
    AddLayer("Ants", 1u << 3);
    // This is the last layer added, so the reference is still valid for the write below.
    CollisionDetector::DetectionLayer& lost = AddLayer("Lost", 1u << 3);
    lost.DetectionCenter = nullptr;
    Box("Ant", {0, 0, 0}, 3);
    // Five frames must give one error, not five, and the layer with a centre must keep working
    // beside the broken one.
    StepPhysics(5);
    EXPECT_EQ(Count(0), 1);
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("Lost"));
}

TEST_F(CollisionDetectorTest, ACentreDestroyedAfterASamplingLeavesNoOldCount) {
    AddLayer("Ants", 1u << 3);
    Box("Ant", {0, 0, 0}, 3);
    StepPhysics(1);
    ASSERT_EQ(Count(0), 1);
    runtime->Destroy(centre);
    // A destroyed centre is expected to act like one never set: the count falls from 1 to 0 and
    // two frames log a single error.
    StepPhysics(2);
    EXPECT_EQ(Count(0), 0);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
}

}  // namespace
