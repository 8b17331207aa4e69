/*
 * Fades objects that stand between this object and a followed target. Each LateUpdate casts a ray
 * to the target, gathers the MaterialFader components it hits in inTheWay_, and compares them with
 * faded_, the set from the previous pass. Only the differences cause a Fade call, and the new set
 * then becomes faded_.
 */
#include "kit/utilities/camera/OccluderFading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/camera/TargetCamera.h"

#include <algorithm>

namespace ZUtilities {

const engine::TypeInfo& OccluderFading::typeInfo = engine::Reflect<OccluderFading>("OccluderFading")
                                                       .Base<engine::Component>()
                                                       .Field("target", &OccluderFading::target)
                                                       .Field("targetHeight", &OccluderFading::targetHeight)
                                                       .Field("fadedAlpha", &OccluderFading::fadedAlpha)
                                                       .Field("layerMask", &OccluderFading::layerMask);

void OccluderFading::Start() {
    if (!target) {
        // Used only when no target was set, and read once here.
        if (auto* follow = GetGameObject()->GetComponent<TargetCamera>()) target = follow->target;
    }
    // Both lists get the room because they trade places after every pass; neither should then need
    // to grow.
    faded_.reserve(kMostOccluders);
    inTheWay_.reserve(kMostOccluders);
}

bool OccluderFading::StillInTheWay(const MaterialFader* fader) const {
    return std::any_of(inTheWay_.begin(), inTheWay_.end(),
                       [fader](const engine::Ref<MaterialFader>& ref) { return ref.Get() == fader; });
}

void OccluderFading::LateUpdate() {
    // Emptied even when there is no target, so that losing the target brings back everything still
    // faded.
    inTheWay_.clear();
    if (engine::Transform* followed = target.Get()) {
        const engine::Vector3 from = GetTransform()->Position();
        const engine::Vector3 to = followed->Position() + engine::Vector3(0.0f, targetHeight, 0.0f);
        const engine::Vector3 ray = to - from;
        const float distance = glm::length(ray);
        std::array<engine::RaycastHit, kMostOccluders> hits;
        // Dividing by the length gives the unit direction, and the guard avoids dividing by zero.
        // For a ray of (0, -9, 0) the direction is (0, -1, 0) and the reach 9, so nothing beyond
        // the aimed point counts.
        const int count = distance > 1e-4f ? engine::Physics::RaycastAll(from, ray / distance, distance, hits.data(),
                                                                       kMostOccluders, layerMask)
                                           : 0;
        for (int i = 0; i < count; ++i) {
            auto* fader = hits[i].collider->GetGameObject()->GetComponent<MaterialFader>();
            // An object with several colliders can be hit more than once, but its fader is listed
            // once.
            if (fader != nullptr && !StillInTheWay(fader))
                inTheWay_.emplace_back(fader);
        }
    }
    for (const engine::Ref<MaterialFader>& was : faded_)
        if (was && !StillInTheWay(was.Get())) was->Fade(1.0f);
    for (const engine::Ref<MaterialFader>& now : inTheWay_) {
        const bool already = std::any_of(faded_.begin(), faded_.end(),
                                         [&now](const engine::Ref<MaterialFader>& ref) { return ref == now; });
        // Asked for on entry only, so a fade is not requested again on each pass while the object
        // stays in the way.
        if (!already) now->Fade(fadedAlpha);
    }
    // The old set lands in inTheWay_ and is cleared by the next pass.
    faded_.swap(inTheWay_);
}

}  // namespace ZUtilities
