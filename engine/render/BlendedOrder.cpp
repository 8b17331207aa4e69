/*
 * Puts blended draws in back-to-front order as seen from the eye. Sort first orders the copies
 * inside each transparent batch, then orders those batches among themselves. The second step
 * relies on the first, since a batch is judged by the copy in the middle of its sorted list.
 */
#include "engine/render/BlendedOrder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

// The fourth column of the matrix is the copy's position. Squared distances sort the same as real
// ones and save the square root.
float DistanceSquared(const Matrix4& model, const Vector3& eye) {
    const Vector3 at(model[3]);
    const Vector3 d = at - eye;
    return glm::dot(d, d);
}

void SortCopies(DrawBatch& batch, const Vector3& eye) {
    const std::size_t n = batch.models.size();
    if (n < 2) return;
    std::vector<float> distance(n);
    for (std::size_t i = 0; i < n; ++i) distance[i] = DistanceSquared(batch.models[i], eye);
    // Sorting indices instead of matrices lets the same order be applied to the params afterwards.
    // The sort is stable, so copies at equal distance keep their order.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&distance](std::size_t a, std::size_t b) { return distance[a] > distance[b]; });
    std::vector<Matrix4> models(n);
    for (std::size_t i = 0; i < n; ++i) models[i] = batch.models[order[i]];
    batch.models = std::move(models);
    // Params are matched to models by index, so they are reordered only when there is one for each
    // model.
    if (batch.params.size() != n) return;
    std::vector<InstanceParams> params(n);
    for (std::size_t i = 0; i < n; ++i) params[i] = batch.params[order[i]];
    batch.params = std::move(params);
}

float MiddleDistance(const DrawBatch& batch, const Vector3& eye) {
    if (batch.models.empty()) return 0.0f;
    // With 4 copies this is index 2, the third farthest.
    return DistanceSquared(batch.models[batch.models.size() / 2], eye);
}

}  // namespace

void BlendedOrder::Sort(std::vector<DrawBatch>& batches, const Vector3& eye) {
    for (DrawBatch& batch : batches) {
        if (batch.material.transparent) SortCopies(batch, eye);
    }
    // The blended batches trade places among the slots they hold, farthest first.
    std::vector<std::size_t> slots;
    // For solid, blended, solid, blended the slots are 1 and 3: the farther blended batch goes to
    // 1, the nearer to 3, and the solid ones stay at 0 and 2.
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (batches[i].material.transparent) slots.push_back(i);
    }
    if (slots.size() < 2) return;
    std::vector<DrawBatch> blended;
    blended.reserve(slots.size());
    for (std::size_t slot : slots) blended.push_back(std::move(batches[slot]));
    std::stable_sort(blended.begin(), blended.end(), [&eye](const DrawBatch& a, const DrawBatch& b) {
        return MiddleDistance(a, eye) > MiddleDistance(b, eye);
    });
    for (std::size_t i = 0; i < slots.size(); ++i) batches[slots[i]] = std::move(blended[i]);
}

}  // namespace engine
