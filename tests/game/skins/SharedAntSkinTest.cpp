/*
 * Checks that ants sharing a skin all refer to one loaded copy yet are drawn with its colour and
 * pieces, and that changing one ant leaves the others alone. `MakeAnts` builds and configures the
 * swarm, frames are stepped so the skins go on, and the tests then inspect the skinners, the
 * renderers and the collected draw batches. A second test starts swarms from different stored skin
 * names.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/render/AntRenderer.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneBatchCollector.h"
#include "engine/scenes/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Settings.h"
#include "game/skins/AntSkin.h"
#include "kit/utilities/skins/ObjectSkinner.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

using ZUtilities::ObjectSkinner;

// A swarm wearing the shipped swarm skins shared: one copy of each skin for all of them, and
// every ant still painted and drawn with the skin's pieces.
class SharedAntSkinTest : public testsupport::RuntimeTest {
protected:
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, ANTSWARM_SHIPPED_CONTENT);
    std::vector<ObjectSkinner*> ants;

    void MakeAnts(int count) {
        // Stays open until the function returns, so every skinner has its id, path and default set
        // while the batch is still in force.
        engine::Runtime::AwakeBatch batch(*runtime);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* ant = Make("Ant");
            ant->GetTransform()->SetPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
            ant->AddComponent<engine::AntRenderer>();
            auto* skinner = ant->AddComponent<ObjectSkinner>();
            skinner->objectID = "Swarm";
            skinner->skinsPath = "Skins/Swarm";
            skinner->defaultSkin = "Moss";
            skinner->shareSkin = true;
            ants.push_back(skinner);
        }
    }

    static const engine::DrawBatch* BatchOf(const std::vector<engine::DrawBatch>& batches,
                                            const engine::Color& c) {
        // Finds a batch by its exact colour, so that colour must not be used by other lit objects.
        // The result points into `batches` and is valid only as long as that vector is.
        for (const engine::DrawBatch& batch : batches) {
            if (batch.shading == engine::BatchShading::Lit && batch.material.color == c) return &batch;
        }
        return nullptr;
    }
};

TEST_F(SharedAntSkinTest, AntsShareOneSkinAndDrawItsPieces) {
    MakeAnts(3);
    runtime->StepFrames(4);
    auto* moss = engine::Resources::Load<AntSkin>("Skins/Swarm/Moss");
    ASSERT_NE(moss, nullptr);
    for (ObjectSkinner* ant : ants) {
        EXPECT_EQ(ant->CurrentSkin(), moss->GetGameObject()) << "the one shared copy";
        EXPECT_EQ(ant->GetTransform()->ChildCount(), 0u) << "no copy of its own";
        auto* renderer = ant->GetComponent<engine::AntRenderer>();
        EXPECT_EQ(renderer->color, moss->color);
        ASSERT_NE(renderer->attachments, nullptr);
        EXPECT_EQ(renderer->attachments->size(), 3u) << "Moss's three spots";
        // Compares the pointers and not the contents: the ants must use the very same list of
        // pieces.
        EXPECT_EQ(renderer->attachments, ants.front()->GetComponent<engine::AntRenderer>()->attachments);
    }
    // The spots are drawn on every ant, where a copied skin's children would be.
    const engine::Transform& firstSpot = *moss->GetTransform()->GetChild(0);
    const engine::Color spotColour =
        firstSpot.GetGameObject()->GetComponent<engine::MeshRenderer>()->material.color;
    const std::vector<engine::DrawBatch> batches = engine::SceneBatchCollector::Collect(*runtime);
    const engine::DrawBatch* spots = BatchOf(batches, spotColour);
    ASSERT_NE(spots, nullptr);
    // Three ants with three spots each make nine models in one batch.
    ASSERT_EQ(spots->models.size(), 9u);
    const engine::Vector3 expected = ants[1]->GetTransform()->TransformPoint(firstSpot.LocalPosition());
    // Models are expected ant by ant, so index 3 is the first spot of the second ant. Multiplying
    // the origin by its matrix gives the place where the spot is drawn.
    const engine::Vector4 drawn = spots->models[3] * engine::Vector4(0, 0, 0, 1);
    EXPECT_NEAR(drawn.x, expected.x, 1e-5f);
    EXPECT_NEAR(drawn.y, expected.y, 1e-5f);
    EXPECT_NEAR(drawn.z, expected.z, 1e-5f);

    // Another skin replaces the look; clearing takes the pieces off and leaves the shared skin be.
    ants[0]->LoadSkin("Classic", true);
    EXPECT_EQ(ants[0]->CurrentSkin()->Name(), "Classic");
    // A skin without pieces leaves an empty list, whereas clearing the skin further down leaves no
    // list at all.
    EXPECT_TRUE(ants[0]->GetComponent<engine::AntRenderer>()->attachments->empty());
    ants[1]->ClearSkin();
    runtime->StepFrames(2);
    EXPECT_EQ(ants[1]->GetComponent<engine::AntRenderer>()->attachments, nullptr);
    EXPECT_EQ(ants[2]->CurrentSkin(), moss->GetGameObject()) << "still there for the others";
    // Only the third ant still wears Moss, so 3 of the 9 spots remain. The temporary vector lives
    // until the end of this statement, which is as long as the returned pointer is needed.
    EXPECT_EQ(BatchOf(engine::SceneBatchCollector::Collect(*runtime), spotColour)->models.size(), 3u);
}

}  // namespace

namespace {

// The stored choice as a swarm meets it at a level start: one that gives no skin leaves the default.
TEST_F(SharedAntSkinTest, TheStoredSkinGoesOnAtOnceAndABadOneLeavesTheDefault) {
    struct Case {
        const char* stored;
        const char* expected;
    } const cases[] = {{"Night", "Night"}, {"Nope", "Moss"}, {"../Leader/Royal", "Moss"}};
    // The last name would lead out of the swarm's skin folder into another one, and it has to end
    // at the default just as an unknown name does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Settings::SetString("Swarm_SKIN", c.stored);
        // Forgets only the pointers. Ants from earlier cases stay in the scene, so the checks
        // below cover just the two new ones.
        ants.clear();
        MakeAnts(2);
        runtime->Step();
        for (ObjectSkinner* ant : ants) {
            ASSERT_NE(ant->CurrentSkin(), nullptr);
            EXPECT_EQ(ant->CurrentSkin()->Name(), c.expected);
            // Holds for the default as well: falling back must not give each ant a copy of its
            // own.
            EXPECT_EQ(ant->CurrentSkin(), ants.front()->CurrentSkin());
        }
    }
}

}  // namespace
