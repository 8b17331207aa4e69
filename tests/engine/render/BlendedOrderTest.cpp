#include "engine/render/BlendedOrder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace {

using engine::DrawBatch;
using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

Matrix4 At(float z) { return glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.0f, z)); }

// A batch of copies at the given distances along z from the eye at the origin, each copy tagged
// with its distance in its params.
DrawBatch Batch(bool blended, std::vector<float> zs) {
    DrawBatch batch;
    batch.material.transparent = blended;
    for (float z : zs) {
        batch.models.push_back(At(z));
        batch.params.push_back({Vector4(z), Vector4(0.0f)});
    }
    return batch;
}

std::vector<float> Zs(const DrawBatch& batch) {
    std::vector<float> zs;
    for (std::size_t i = 0; i < batch.models.size(); ++i) {
        zs.push_back(batch.models[i][3].z);
        EXPECT_EQ(batch.params[i].a.x, batch.models[i][3].z) << "params travel with their copy";
    }
    return zs;
}

TEST(BlendedOrderTest, BlendedCopiesAndBatchesGoFarthestFirstAndSolidOnesStay) {
    std::vector<DrawBatch> batches = {Batch(false, {1, 9, 5}), Batch(true, {2, 6, 4}), Batch(false, {3}),
                                      Batch(true, {10, 12, 11})};
    engine::BlendedOrder::Sort(batches, Vector3(0.0f));
    EXPECT_EQ(Zs(batches[0]), (std::vector<float>{1, 9, 5})) << "solid: untouched";
    EXPECT_EQ(Zs(batches[2]), (std::vector<float>{3}));
    EXPECT_EQ(Zs(batches[1]), (std::vector<float>{12, 11, 10})) << "the farther batch first, in its slot";
    EXPECT_EQ(Zs(batches[3]), (std::vector<float>{6, 4, 2}));

    // Seen from the other side, the order turns round.
    engine::BlendedOrder::Sort(batches, Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(Zs(batches[1]), (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(Zs(batches[3]), (std::vector<float>{10, 11, 12}));
}

}  // namespace
