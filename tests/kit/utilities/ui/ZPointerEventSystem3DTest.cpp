/*
 * Checks that objects under the pointer are told once when it arrives and once when it leaves,
 * both when only the nearest counts and when all along the ray do. The fixture sets up a camera,
 * three boxes with colliders and the hover component. PointAt moves the scripted mouse and steps a
 * frame, and the Hoverable on each box notes its calls in one shared journal, so their order can
 * be compared as well.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "kit/utilities/ui/ZPointerEventSystem3D.h"

#include <string>
#include <vector>

namespace {

using ZUtilities::ZPointerEventSystem3D;

// Notes the pointer's comings and goings as "name+" and "name-".
class Hoverable : public engine::Component,
                  public ZUtilities::IZPointerEnter,
                  public ZUtilities::IZPointerExit {
public:
    // Has to be set before the pointer can reach the object, as both callbacks use it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnZPointerEnter() override { journal->push_back(GetGameObject()->Name() + "+"); }
    void OnZPointerExit() override { journal->push_back(GetGameObject()->Name() + "-"); }
};

// A camera at the origin looking along +Z, two boxes one behind the other straight ahead and one
// off to the left, on a 540 x 960 screen.
class PointerHoverTest : public testsupport::RuntimeTest {
protected:
    engine::ScriptedInput& input =
        engine::ScriptedInput::Install(*runtime, engine::ScriptedInput::Pointer::Mouse);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);
    std::vector<std::string> journal;
    ZPointerEventSystem3D* hover = nullptr;

    PointerHoverTest() {
        engine::Screen::SetSize(540, 960);
        Make("Camera")->AddComponent<engine::Camera>();
        // Near hides Far from the camera. The screen centre, (270, 480), looks straight through
        // both, while (10, 900) looks past all three boxes.
        MakeBox("Near", {0, 0, 5});
        MakeBox("Far", {0, 0, 10});
        MakeBox("Left", {-3, 0, 5});
        hover = Make("Pointer")->AddComponent<ZPointerEventSystem3D>();
    }

    void MakeBox(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* box = Make(name);
        box->GetTransform()->SetPosition(at);
        box->AddComponent<engine::BoxCollider>();
        box->AddComponent<Hoverable>()->journal = &journal;
    }

    void PointAt(float x, float y) {
        // The move is booked for the coming frame, which is then stepped, so the hover calls have
        // been made on return.
        input.MoveAt(static_cast<int>(engine::Time::FrameCount()) + 1, engine::Vector2(x, y));
        runtime->Step();
    }
};

TEST_F(PointerHoverTest, SingleModeFollowsTheNearestObject) {
    hover->detectMultipleObjects = false;
    PointAt(270, 480);
    // Pointing at the same spot again must not add a second "Near+".
    PointAt(270, 480);
    EXPECT_EQ(journal, std::vector<std::string>{"Near+"});
    PointAt(10, 900);
    EXPECT_EQ(journal, (std::vector<std::string>{"Near+", "Near-"}));
}

TEST_F(PointerHoverTest, MultipleModeHoversEverythingAlongTheRay) {
    PointAt(270, 480);
    // Entered in order of distance, nearest first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Near+", "Far+"}));
    // The pointer stays where it is; Far drops out only because one object is now the limit, and
    // it still gets its exit call.
    hover->maxMultipleObjects = 1;
    PointAt(270, 480);
    EXPECT_EQ(journal.back(), "Far-") << "only the nearest fits the buffer now";
    PointAt(10, 900);
    EXPECT_EQ(journal.back(), "Near-");
    // The list must be emptied along with the exit calls, or the objects would count as hovered
    // still.
    EXPECT_TRUE(hover->curHoveredObjects.empty());
}

}  // namespace
