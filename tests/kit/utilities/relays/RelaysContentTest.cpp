/*
 * Loads a scene from JSON text and checks that the relays work together when wired by content
 * instead of by code. An ant inside a trigger area is passed to a visitor log, and the same hook
 * fires an animation relay that deactivates a door. A separate detector samples around a marked
 * point, first with nothing near it and then with the ant moved there. Each test process writes
 * its scene to its own temporary directory, which is removed at teardown.
 */
#include "kit/utilities/relays/AnimationClipEventRedirector.h"
#include "kit/utilities/relays/CollisionDetector.h"
#include "kit/utilities/relays/TriggerCollisionDetector.h"

#include "engine/reflect/Reflect.h"
#include "engine/scenes/SceneManager.h"
#include "tests/kit/utilities/relays/RelayPhysicsTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Takes the object a hook passes, the way an area's enter handler would.
class VisitorLog : public engine::Component {
public:
    // A null visitor is stored as "(none)", so a hook that passes no object shows up in the
    // comparison instead of crashing.
    std::vector<std::string> visitors;
    void Note(engine::GameObject* visitor) { visitors.push_back(visitor ? visitor->Name() : "(none)"); }
    static const engine::TypeInfo& typeInfo;
};
// The scene text refers to this component and its operation by these strings, so they must match
// the JSON below.
const engine::TypeInfo& VisitorLog::typeInfo = engine::Reflect<VisitorLog>("RelayTestVisitorLog")
                                                   .Base<engine::Component>()
                                                   .Operation("Note", &VisitorLog::Note);

// The relays as a scene wires them: a trigger hands the entering ant to a handler and fires an
// animation relay, which closes a door; a detector finds the ant around a marked point.
class RelaysContentTest : public relaytest::RelayPhysicsTest {
protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("antswarm-relays-" + std::to_string(::getpid()));

    // The scenes directory must exist before Load writes into it, as opening an output file does
    // not create directories.
    void SetUp() override {
        std::filesystem::create_directories(root / "scenes");
        engine::SceneManager::Install(*runtime, root.string());
    }
    void TearDown() override {
        RelayPhysicsTest::TearDown();
        std::filesystem::remove_all(root);
    }

    // Looks at root objects only and returns the first match, or null, which is why the test
    // asserts on its results.
    engine::GameObject* Root(const std::string& name) const {
        for (engine::GameObject* object : runtime->ActiveScene()->Roots()) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    }

    engine::SceneLoadResult Load(const std::string& text) {
        const auto path = root / "scenes" / "Relays.scene.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(path) << text;
        return engine::SceneManager::Current()->LoadSceneFile(path.string());
    }
};

TEST_F(RelaysContentTest, SceneWiresTheRelays) {
    // Layers 8 is 1 << 3, the ant's layer 3. Gate, Ant and Pebble overlap from the start, so both
    // bodies enter the area but only the ant is on a reported layer. OnAreaEntered has two
    // targets: Note takes the entering object, while Event3 leads through OnEvent3 to SetActive
    // with false on the door.
    const auto result = Load(R"({ "objects": [
        { "name": "Log", "components": [ { "type": "RelayTestVisitorLog" } ] },
        { "name": "Door" },
        { "name": "Redirector", "components": [ { "type": "AnimationClipEventRedirector",
          "OnEvent3": [ { "target": "Door", "operation": "SetActive", "argument": false } ] } ] },
        { "name": "Gate", "components": [
          { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
          { "type": "TriggerCollisionDetector",
            "OnAreaEntered": [ { "target": "Log#RelayTestVisitorLog", "operation": "Note" },
                               { "target": "Redirector#AnimationClipEventRedirector", "operation": "Event3" } ] } ] },
        { "name": "Mark", "transform": { "position": [0, 0, 5] } },
        { "name": "Sensor", "components": [ { "type": "CollisionDetector", "detectionLayers": [
          { "Name": "Ants", "Layers": 8, "DetectionCenter": "Mark", "DetectionRadius": 1.5 } ] } ] },
        { "name": "Pebble", "transform": { "position": [0, 0, 0.3] },
          "components": [ { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] }, { "type": "Rigidbody", "useGravity": false } ] },
        { "name": "Ant", "layer": 3,
          "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody", "useGravity": false } ] }
    ] })");
    // The error list is checked for being empty first, since front() on an empty vector is
    // undefined.
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().ToString());
    // This local hides the fixture's inherited `log`; below, it means the visitor component.
    auto* log = runtime->FindFirst<VisitorLog>();
    auto* sensor = runtime->FindFirst<ZUtilities::CollisionDetector>();
    engine::GameObject* ant = Root("Ant");
    engine::GameObject* door = Root("Door");
    ASSERT_NE(log, nullptr);
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(ant, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(sensor->detectionLayers.size(), 1u);

    StepPhysics(2);
    EXPECT_EQ(log->visitors, (std::vector<std::string>{"Ant"})) << "the pebble is on layer 0";
    EXPECT_FALSE(door->ActiveSelf());
    int count = -1;
    // The ant's box reaches z = 0.5 and the gate's z = 1, while the sphere around the mark begins
    // at z = 3.5.
    sensor->GetCollidersInLayer(0, count);
    EXPECT_EQ(count, 0) << "nothing around the mark yet";

    ant->GetTransform()->SetPosition({0, 0, 5});
    StepPhysics(1);
    const engine::Ref<engine::Collider>* found = sensor->GetCollidersInLayer(0, count);
    // This must be an ASSERT, because the next line dereferences the first entry.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(found[0]->GetGameObject(), ant);
}

}  // namespace
