#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace ZUtilities {

// Samples every frame which colliders of chosen layers lie inside spheres around given points,
// and keeps the results for other components to read. Sampling allocates nothing: each layer's
// result buffer has a fixed room of kMaxDetected entries, and further overlaps are dropped.
class CollisionDetector : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    static constexpr int kMaxDetected = 10;

    // One sphere to sample, with the results of its last sampling.
    struct DetectionLayer {
        static const engine::TypeInfo& typeInfo;

        // --- settings ---
        std::string Name;           // for the designer only
        std::uint32_t Layers = 0u;  // one bit per layer
        engine::Ref<engine::Transform> DetectionCenter;
        float DetectionRadius = 1.0f;

        // --- results ---
        // Entries beyond the count are stale. Weak references: a collider destroyed since the
        // sampling reads as none instead of dangling.
        int DetectedCollidersCount = 0;
        std::array<engine::Ref<engine::Collider>, kMaxDetected> DetectedColliders{};

        // A missing centre is reported once, not every frame.
        bool missingCenterReported = false;
    };

    std::vector<DetectionLayer> detectionLayers;

    void Update() override;

    // The result buffer of detection layer `layerIndex`, with its count of valid entries in
    // `detectedCount`. An index with no layer is reported and gives null and a count of 0.
    const engine::Ref<engine::Collider>* GetCollidersInLayer(int layerIndex, int& detectedCount) const;

private:
    void Sample(DetectionLayer& layer);
};

}  // namespace ZUtilities
