/*
 * Checks that walls standing between a following camera and its target turn see-through and become
 * opaque again once they are out of the way. TargetCamera places the camera, OccluderFading finds
 * what lies between it and the target, and the MaterialFader on a wall changes its material over
 * time. The walls are box colliders in the physics world, which the fixture installs before any of
 * them is made.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "kit/utilities/camera/OccluderFading.h"
#include "kit/utilities/camera/TargetCamera.h"
#include "kit/utilities/motions/MaterialFader.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using ZUtilities::MaterialFader;
using ZUtilities::OccluderFading;

class OccluderFadingTest : public testsupport::RuntimeTest {
protected:
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);

    // A 1 m cube wall with a fader, standing at `at`.
    engine::MeshRenderer* MakeWall(const std::string& name, const Vector3& at, bool withFader = true) {
        engine::GameObject* wall = Make(name);
        // Inactive until the collider, the renderer and the fader's fields are in place, so the
        // fader wakes with its renderer and duration already set.
        wall->SetActive(false);
        wall->GetTransform()->SetPosition(at);
        wall->AddComponent<engine::BoxCollider>();
        auto* renderer = wall->AddComponent<engine::MeshRenderer>();
        if (withFader) {
            auto* fader = wall->AddComponent<MaterialFader>();
            fader->meshRenderer = renderer;
            fader->fadingDuration = 0.2f;
        }
        wall->SetActive(true);
        return renderer;
    }

    // A camera 6 m behind the leader and 7 m up, following it the way the level camera does.
    void MakeCameraAndLeader() {
        leader = Make("Leader")->GetTransform();
        engine::GameObject* camera = Make("Camera");
        camera->SetActive(false);
        auto* follow = camera->AddComponent<ZUtilities::TargetCamera>();
        follow->target = leader;
        // With the leader at the origin the camera stands at (0, 7, -6), and the line between them
        // passes through (0, 3.5, -3), the centre of the wall Near.
        follow->offset = Vector3(0, 7, -6);
        camera->AddComponent<OccluderFading>();
        camera->SetActive(true);
    }

    engine::Transform* leader = nullptr;
};

TEST_F(OccluderFadingTest, AWallBetweenTheCameraAndTheLeaderFadesAndComesBackWhenItNoLongerHidesIt) {
    MakeCameraAndLeader();
    engine::MeshRenderer* near = MakeWall("Near", Vector3(0, 3.5f, -3));
    engine::MeshRenderer* aside = MakeWall("Aside", Vector3(5, 3.5f, -3));
    // This wall also crosses the line, which at height 5.5 is at z = -4.71, and it is closer to
    // the camera than Near. Near must fade all the same, so the search can't stop at the first
    // thing it meets.
    engine::MeshRenderer* plain = MakeWall("Plain", Vector3(0, 5.5f, -4.75f), false);
    // Longer than the 0.2 s fade, so the alphas checked below are settled values and not steps on
    // the way.
    runtime->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(near->material.color.a, 0.35f);
    EXPECT_TRUE(near->material.transparent);
    EXPECT_FLOAT_EQ(aside->material.color.a, 1.0f) << "not in the way";
    EXPECT_FLOAT_EQ(plain->material.color.a, 1.0f) << "no fader: left alone";

    // The line of sight moves to x = 5 with the camera and now runs through Aside, leaving Near
    // half a wall's width and more to the side.
    leader->SetPosition(Vector3(5, 0, 0));  // the camera follows; now the other wall hides it
    runtime->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(near->material.color.a, 1.0f);
    EXPECT_FALSE(near->material.transparent);
    EXPECT_FLOAT_EQ(aside->material.color.a, 0.35f);
}

TEST_F(OccluderFadingTest, WithoutATargetNothingFades) {
    // It has a fader, so staying opaque comes from the missing target and not from a wall that
    // couldn't fade.
    engine::MeshRenderer* wall = MakeWall("Wall", Vector3(0, 0, 3));
    Make("Camera")->AddComponent<OccluderFading>();
    runtime->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(wall->material.color.a, 1.0f);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

}  // namespace
