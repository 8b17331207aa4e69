/*
 * Refreshes a list of nearby colliders for each detection layer once per Update, and hands those
 * lists out on request. Sample writes a layer's buffer and count, and GetCollidersInLayer exposes
 * the same storage without copying, so a reader sees the result of the latest Update.
 */
#include "kit/utilities/relays/CollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"

#include <string>

namespace ZUtilities {

using Layer = CollisionDetector::DetectionLayer;

namespace {

std::string OwnerName(const engine::Component& component) {
    const engine::GameObject* object = component.GetGameObject();
    return object ? object->Name() : std::string("(no object)");
}

}  // namespace

// Only the settings are registered; the results and the report flag stay runtime state.
const engine::TypeInfo& CollisionDetector::DetectionLayer::typeInfo =
    engine::Reflect<Layer>("CollisionDetector.DetectionLayer")
        .Field("Name", &Layer::Name)
        .Field("Layers", &Layer::Layers)
        .Field("DetectionCenter", &Layer::DetectionCenter)
        .Field("DetectionRadius", &Layer::DetectionRadius);

const engine::TypeInfo& CollisionDetector::typeInfo =
    engine::Reflect<CollisionDetector>("CollisionDetector")
        .Base<engine::Component>()
        .Field("detectionLayers", &CollisionDetector::detectionLayers);

void CollisionDetector::Update() {
    for (DetectionLayer& layer : detectionLayers) Sample(layer);
}

void CollisionDetector::Sample(DetectionLayer& layer) {
    engine::Transform* center = layer.DetectionCenter.Get();
    if (center == nullptr) {
        // Cleared on each pass, even when the error was already logged, so readers don't act on
        // colliders from before the centre went missing.
        layer.DetectedCollidersCount = 0;
        if (layer.missingCenterReported) return;
        layer.missingCenterReported = true;
        engine::Log::Error("CollisionDetector on '" + OwnerName(*this) + "': detection layer '" + layer.Name +
                           "' has no DetectionCenter.");
        return;
    }
    // Triggers count: a detection layer names layers, not kinds of collider.
    engine::Collider* found[kMaxDetected] = {};
    // Hits arrive as raw pointers in a local array and are then stored as weak references. The
    // capacity passed must not exceed the size of either array.
    const int count = engine::Physics::OverlapSphere(center->Position(), layer.DetectionRadius, found,
                                                     kMaxDetected, layer.Layers, true);
    // Slots past the count keep old entries: 5 hits followed by 2 leave slots 2 to 4 unchanged.
    for (int i = 0; i < count; ++i) layer.DetectedColliders[i] = found[i];
    layer.DetectedCollidersCount = count;
}

const engine::Ref<engine::Collider>* CollisionDetector::GetCollidersInLayer(int layerIndex,
                                                                            int& detectedCount) const {
    // The comparison is signed, so -1 is refused before the cast below could turn it into a huge
    // index.
    if (layerIndex < 0 || layerIndex >= static_cast<int>(detectionLayers.size())) {
        engine::Log::Error("CollisionDetector on '" + OwnerName(*this) + "' has no detection layer " +
                           std::to_string(layerIndex) + ".");
        detectedCount = 0;
        return nullptr;
    }
    const DetectionLayer& layer = detectionLayers[static_cast<std::size_t>(layerIndex)];
    detectedCount = layer.DetectedCollidersCount;
    // Points into the layer itself: the next sampling overwrites it, and resizing detectionLayers
    // invalidates it.
    return layer.DetectedColliders.data();
}

}  // namespace ZUtilities
