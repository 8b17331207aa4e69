/*
 * Plays out how a leader with a Shredder strips the pieces off a plant, how the plant pays out its
 * resource and grows back, and how the focus on it draws the swarm in and lets it go. Build makes
 * the leader and the plant, and the tests then step frames, 60 to the second, so a frame count
 * stands for a length of time against the cooldown, the flights and the regrowth. The listeners
 * set in Build record each stripped plant and the order of focus and defocus.
 */
#include "game/combat/FollowerCollector.h"
#include "game/combat/Shreddable.h"
#include "game/combat/Shredder.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterMotor.h"
#include "game/items/Collector.h"
#include "game/items/Inventory.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;

// The pieces' layer and the shredder's mask both come from this number, so they cannot drift
// apart.
constexpr int kPieceLayer = 11;

// A leader with teeth in a real physics world, and a plant of loose pieces in front of it.
class ShreddingTest : public swarmtests::SwarmFixture {
protected:
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(*runtime);
    ScriptableFloat* leaves = Value("leaves", 0.0f);
    EntourageManager* swarm = nullptr;
    Shredder* shredder = nullptr;
    Shreddable* plant = nullptr;
    std::vector<engine::GameObject*> pieces;
    int allShredded = 0;
    std::vector<std::string> focus;

    // Pieces at these distances straight ahead of the leader (all inside its detection box).
    void Build(const std::vector<float>& distances, float cooldown = 0.5f) {
        swarm = Leader({0, 0, 0}, 0.0f, nullptr, kRadius, true, true);
        engine::GameObject* leader = swarm->GetGameObject();
        leader->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        leader->AddComponent<Collector>();
        shredder = leader->AddComponent<Shredder>();
        // The mask has one bit per layer, hence the shift.
        shredder->detectionLayers = 1u << kPieceLayer;
        shredder->detectionRadius = 1.5f;
        shredder->canFocusShreddable = true;
        shredder->SetShredCooldown(cooldown);
        shredder->OnFocusShreddable.AddListener([this](Shreddable*) { focus.push_back("focus"); });
        shredder->OnDefocusShreddable.AddListener([this](Shreddable*) { focus.push_back("defocus"); });

        engine::GameObject* root = Make("Plant");
        engine::Runtime::AwakeBatch batch(*runtime);
        for (std::size_t i = 0; i < distances.size(); ++i) {
            engine::GameObject* piece = Make("Leaf " + std::to_string(i), root->GetTransform());
            piece->SetLayer(kPieceLayer);
            piece->GetTransform()->SetPosition({0.0f, 0.3f, distances[i]});
            auto* body = piece->AddComponent<engine::Rigidbody>();
            // Kinematic and without gravity, so a piece hangs in its place until it is shredded.
            body->SetKinematic(true);
            body->SetUseGravity(false);
            piece->AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
            pieces.push_back(piece);
        }
        // Added last, when the pieces are already children of the root and have their bodies and
        // colliders.
        plant = root->AddComponent<Shreddable>();
        plant->resourceType = leaves;
        // What one piece is worth, not how many there are: three pieces pay out 6.
        plant->pieceCount = 2;
        plant->respawnDelay = 2.0f;
        plant->OnAllPiecesShredded.AddListener([this] { ++allShredded; });
    }

    // Tells whether a piece can still be taken, going by its collider, which is switched off when
    // the piece is shredded.
    bool Available(std::size_t i) const {
        return pieces[i]->GetComponent<engine::SphereCollider>()->Enabled();
    }
};

TEST_F(ShreddingTest, PiecesComeOffAtTheShredRhythmNearestFirstAndCreditWhenTheyLand) {
    // Given out of order on purpose for the checks: piece 1 at 0.3 is the nearest, then piece 2 at
    // 0.6, then piece 0 at 0.9.
    Build({0.9f, 0.3f, 0.6f});
    runtime->Step();
    EXPECT_EQ(plant->AvailablePiecesCount(), 2) << "the first shred lands at once";
    EXPECT_FALSE(Available(1)) << "the nearest piece goes first";
    runtime->StepFrames(20);  // a third of a second: still cooling down
    EXPECT_EQ(plant->AvailablePiecesCount(), 2);
    // 20 + 12 frames are just over the 0.5 s cooldown, enough for the second shred and too few for
    // the third.
    runtime->StepFrames(12);
    EXPECT_EQ(plant->AvailablePiecesCount(), 1);
    EXPECT_FALSE(Available(2));
    EXPECT_EQ(leaves->GetValue(), 0.0f) << "credited on landing, not on take-off";
    // Two seconds leave room for the third shred and for every flight to land.
    runtime->StepFrames(120);
    EXPECT_EQ(plant->AvailablePiecesCount(), 0);
    EXPECT_EQ(leaves->GetValue(), 6.0f) << "three pieces of two";
    EXPECT_EQ(allShredded, 1);
}

TEST_F(ShreddingTest, AStrippedPlantRegrowsAfterItsDelayWithEveryPieceBack) {
    Build({0.3f, 0.6f}, 0.1f);
    // The first piece goes at once and the second after 0.1 s, about 6 frames, so 10 frames strip
    // the plant.
    runtime->StepFrames(10);
    ASSERT_EQ(plant->AvailablePiecesCount(), 0);
    EXPECT_FALSE(plant->IsSpawned());
    const float due = plant->NextRespawnTime();
    // Out of the leader's reach, so the regrown plant is not stripped again.
    swarm->GetTransform()->SetPosition({0, 0, -20});
    // 90 frames are 1.5 s, less than the 2 s delay, so the plant cannot be back yet.
    runtime->StepFrames(90);  // the flights land
    EXPECT_LT(engine::Time::GameTime(), due);
    EXPECT_FALSE(plant->IsSpawned());
    while (engine::Time::GameTime() <= due + 0.05f) runtime->Step();
    EXPECT_TRUE(plant->IsSpawned());
    EXPECT_EQ(plant->AvailablePiecesCount(), 2);
    EXPECT_LT(plant->GetTransform()->LocalScale().y, 1.0f) << "it grows up from flat";
    // A little over a second, by which time the plant has grown to its full size.
    runtime->StepFrames(65);
    swarmtests::ExpectNear(plant->GetTransform()->LocalScale(), {1, 1, 1});
    // The pieces had flown off to the leader, so each has to be active, held still and back in its
    // old place.
    for (engine::GameObject* piece : pieces) {
        EXPECT_TRUE(piece->ActiveSelf());
        EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->IsKinematic());
    }
    swarmtests::ExpectNear(pieces[1]->GetTransform()->Position(), {0.0f, 0.3f, 0.6f});
}

TEST_F(ShreddingTest, NothingIsShreddedWhileTheLeaderCarriesAndASwingAtAFlyingPieceIsWasted) {
    Build({0.3f, 0.6f});
    // Carrying stops the search itself, which is why the detected count is 0 and not just the
    // number of shreds.
    swarm->GetMotor()->SetIsCarrying(true);
    runtime->StepFrames(30);
    EXPECT_EQ(plant->AvailablePiecesCount(), 2);
    EXPECT_EQ(shredder->DetectedCount(), 0) << "not even looked for";
    swarm->GetMotor()->SetIsCarrying(false);

    // The shred lands only when the animation says so; meanwhile its piece is taken.
    shredder->ShredPerformer().ActionDependsOnAnimationEvent = true;
    runtime->Step();
    // Takes the piece away between the start of the swing and its landing. The plant's own count
    // does not look at the collider, so it stays at 2 unless the swing wrongly takes a piece.
    pieces[0]->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    // Called by hand in place of the animation event that the performer now waits for.
    shredder->Shred();
    EXPECT_EQ(plant->AvailablePiecesCount(), 2) << "the swing is wasted";
}

TEST_F(ShreddingTest, FocusHoldsWithinItsRadiusAndEndsWhenThePiecesRunOut) {
    struct Case {
        float focusRadius;
        float walkTo;  // metres back from the plant after the first shred
        std::vector<std::string> expected;
    };
    // The leader ends up 1, 5 and 50 metres from the plant. With a radius of 2 the first keeps the
    // focus and the second loses it; a radius of 0 sets no limit, so even 50 metres keep it.
    const Case cases[] = {
        {2.0f, 1.0f, {"focus"}},
        {2.0f, 5.0f, {"focus", "defocus"}},
        {0.0f, 50.0f, {"focus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focusRadius);
        // Each case gets a new runtime. The values and the template holder belonged to the old
        // one, so they are made again before Build uses them, and the lists are emptied of the old
        // pieces and events.
        runtime = std::make_unique<engine::Runtime>();
        engine::PhysicsWorld::Install(*runtime);
        pieces.clear();
        focus.clear();
        followers = Value("followers", 0.0f);
        leaves = Value("leaves", 0.0f);
        templates = runtime->CreateHiddenHolder("Templates");
        Build({0.3f, 0.6f, 0.9f});
        plant->focusRadius = c.focusRadius;
        runtime->Step();
        EXPECT_EQ(shredder->GetFocusedShreddable(), plant);
        swarm->GetTransform()->SetPosition({0, 0, -c.walkTo});
        runtime->StepFrames(3);
        EXPECT_EQ(focus, c.expected);
    }
    // Stripped bare: the focus goes in the frame of the last shred.
    swarm->GetTransform()->SetPosition({0, 0, 0});
    // Goes on with the last case, whose radius of 0 kept the focus. One of the three pieces is
    // already gone, and 70 frames cover the two cooldowns of 0.5 s that the others need.
    runtime->StepFrames(70);
    EXPECT_EQ(plant->AvailablePiecesCount(), 0);
    EXPECT_EQ(focus, (std::vector<std::string>{"focus", "defocus"}));
    EXPECT_EQ(shredder->GetFocusedShreddable(), nullptr);
}

TEST_F(ShreddingTest, TheSwarmHopsFromPieceToPieceWhileFocusedAndFallsBackInAfter) {
    Build({0.3f, 0.6f, 0.9f}, 0.4f);
    Join(*swarm, 3);
    // The collector sits on an object of its own and has to be there before the step in which the
    // plant comes into focus.
    Make("Helpers")->AddComponent<FollowerCollector>();
    runtime->Step();
    EXPECT_FALSE(swarm->IsFollowingPlayer());
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage()) {
        EXPECT_EQ(ant->GetState(), FollowerState::GoingToPos);
        // The pieces lie on the line x = 0 with z from 0.3 to 0.9, so these two checks tell a
        // piece from a place in the formation around the leader.
        EXPECT_NEAR(ant->GetTargetPosition().x, 0.0f, 1e-4f);
        EXPECT_GT(ant->GetTargetPosition().z, 0.2f) << "a piece of the plant";
    }
    // One second covers the two cooldowns of 0.4 s left after the first shred; with the last piece
    // gone the focus ends and the ants return.
    runtime->StepFrames(60);
    EXPECT_EQ(plant->AvailablePiecesCount(), 0);
    EXPECT_TRUE(swarm->IsFollowingPlayer());
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage())
        EXPECT_EQ(ant->GetState(), FollowerState::FollowingFormation);
}

TEST_F(ShreddingTest, ARegrowingPlantThatIsSwitchedOffShrinksAwayAndAnEmptyOneHasNoPiecePosition) {
    Build({0.3f}, 0.1f);
    runtime->Step();
    // The only piece went in the first step, and with none left to choose from the answer is the
    // zero vector.
    EXPECT_EQ(plant->GetRandomPiecePos(), Vector3(0.0f));
    swarm->GetTransform()->SetPosition({0, 0, -20});
    while (!plant->IsSpawned()) runtime->Step();
    // Far enough into the growth to have some height, but well before full size.
    runtime->StepFrames(10);
    plant->Deactivate();
    const float scale = plant->GetTransform()->LocalScale().y;
    runtime->StepFrames(5);  // within the 0.1 s before it shrinks
    EXPECT_FLOAT_EQ(plant->GetTransform()->LocalScale().y, scale) << "it stopped growing";
    runtime->StepFrames(60);
    swarmtests::ExpectNear(plant->GetTransform()->LocalScale(), {0, 0, 0});
    // More than 6 s, over three times the respawn delay of 2 s.
    runtime->StepFrames(400);
    EXPECT_FALSE(plant->IsSpawned()) << "a switched-off plant does not regrow";
}

}  // namespace
