/*
 * Checks how creature renderers turn into draw batches and how their meshes are tagged for the ant
 * shading. The batch test adds renderers to the fixture's runtime, steps it once and then collects
 * batches from that same runtime. The tagging test needs no scene, as it builds each mesh
 * directly.
 */
#include "engine/render/AntMesh.h"
#include "engine/render/CreatureMeshes.h"
#include "engine/render/CreatureRenderer.h"
#include "engine/render/SceneBatchCollector.h"

#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Color;
using engine::CreatureShape;

class CreatureDrawTest : public testsupport::RuntimeTest {
protected:
    engine::CreatureRenderer* Creature(CreatureShape shape, Color color) {
        auto* creature = Make("Creature")->AddComponent<engine::CreatureRenderer>();
        creature->shape = shape;
        creature->color = color;
        return creature;
    }
};

// Two beetles of one colour are one posed batch; the cat and its markings are batches of their
// own, on their own meshes.
TEST_F(CreatureDrawTest, CopiesOfOneShapeAndColourAreOneBatchCarryingTheirPoses) {
    const Color purple(0.3f, 0.2f, 0.4f), orange(0.9f, 0.6f, 0.2f), dark(0.2f, 0.1f, 0.1f);
    engine::CreatureRenderer* first = Creature(CreatureShape::Beetle, purple);
    engine::CreatureRenderer* second = Creature(CreatureShape::Beetle, purple);
    Creature(CreatureShape::Cat, orange);
    Creature(CreatureShape::CatMarkings, dark);
    // Each beetle gets a different pose field, so the two entries in params can be told apart:
    // strike must land in a.z of the first and death in b.y of the second.
    first->pose.strike = 0.5f;
    second->pose.death = 1.0f;
    runtime->Step();

    std::set<const engine::Mesh*> meshes;
    int beetles = 0;
    for (const engine::DrawBatch& batch : engine::SceneBatchCollector::Collect(*runtime)) {
        EXPECT_EQ(batch.shading, engine::BatchShading::Ant);
        meshes.insert(batch.mesh.get());
        if (batch.mesh != engine::CreatureMeshes::Shared(CreatureShape::Beetle)) continue;
        ++beetles;
        // These stop the test before the indexing below could run past the end.
        ASSERT_EQ(batch.models.size(), 2u);
        ASSERT_EQ(batch.params.size(), 2u);
        EXPECT_FLOAT_EQ(batch.params[0].a.z, 0.5f);
        EXPECT_FLOAT_EQ(batch.params[1].b.y, 1.0f);
    }
    // The mesh count alone would stay at 3 if the beetles were split into two batches, so their
    // batches are counted too.
    EXPECT_EQ(beetles, 1);
    EXPECT_EQ(meshes.size(), 3u);
}

// Every vertex is tagged with a part the ant shading knows, so the creatures pose as the ant does.
TEST_F(CreatureDrawTest, EveryCreatureMeshIsTaggedWithTheAntsParts) {
    for (CreatureShape shape : {CreatureShape::Beetle, CreatureShape::BeetleMarkings, CreatureShape::Cat,
                                CreatureShape::CatMarkings}) {
        const engine::Mesh mesh = engine::CreatureMeshes::Build(shape);
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
        for (const auto& uv : mesh.uvs) {
            // The part number is stored as a float, so adding a half before truncating rounds it:
            // 2.9999 gives 3, not 2.
            const int part = static_cast<int>(uv.x + 0.5f);
            const bool known = part <= engine::AntMesh::RightMandible ||
                               (part >= engine::AntMesh::FirstLeg &&
                                part < engine::AntMesh::FirstLeg + engine::AntMesh::kLegCount);
            ASSERT_TRUE(known) << "part " << part;
        }
    }
}

}  // namespace
