#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "game/items/Pickable.h"

#include <array>
#include <cstdint>

namespace engine {
class Collider;
}  // namespace engine

// The leader's touch: every physics step it picks up the pickables within a small sphere around
// it, at most as many as its buffer holds per step; the rest wait for the next steps.
class PickupHandler : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    static constexpr int kMaxPerStep = 10;

    // --- settings ---

    // Metres around the handler's position.
    float detectionRadius = 1.0f;
    // One bit per layer searched; none until set, so a handler picks up only what it is told to.
    std::uint32_t layer = 0u;

    // --- hooks ---
    PickableEvent OnItemPicked;

    void FixedUpdate() override;

private:
    // Reused by every query, so a step allocates nothing.
    std::array<engine::Collider*, kMaxPerStep> detectedObjs{};
};
