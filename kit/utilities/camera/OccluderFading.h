#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/motions/MaterialFader.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace ZUtilities {

// Fades whatever stands between the camera and what it follows, so the player never loses the
// character behind a wall: every frame one ray goes from the camera to the target, each object
// it passes through that carries a MaterialFader fades to `fadedAlpha`, and each one that no
// longer stands in the way fades back to opaque. The target is `target`, or else the target of a
// TargetCamera on the same object.
class OccluderFading : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Transform> target;
    // Metres above the target's origin that the ray aims at (the middle of a character).
    float targetHeight = 0.3f;
    float fadedAlpha = 0.35f;
    // Layers whose colliders can be faded.
    std::uint32_t layerMask = 0xFFFFFFFFu;

    void Start() override;
    void LateUpdate() override;

    // The faders faded now.
    const std::vector<engine::Ref<MaterialFader>>& Faded() const { return faded_; }

private:
    static constexpr int kMostOccluders = 8;
    bool StillInTheWay(const MaterialFader* fader) const;

    std::vector<engine::Ref<MaterialFader>> faded_;
    std::vector<engine::Ref<MaterialFader>> inTheWay_;
};

}  // namespace ZUtilities
