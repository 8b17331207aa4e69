#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "game/combat/ActionPerformer.h"
#include "game/combat/ShreddableEvent.h"

#include <array>
#include <cstdint>

namespace engine {
class Collider;
class Transform;
}  // namespace engine

class CharacterMotor;
class Collector;
class Shreddable;

// The leader's teeth: every frame it looks for loose pieces in a box in front of it and, at the
// rhythm of its shred performer, tears off the nearest one, which flies into the leader through
// the Collector and credits its shreddable's resource when it lands. With canFocusShreddable the
// shreddable being worked on is "focused", so the swarm can join in (FollowerCollector). Nothing
// is seen or shredded while the leader carries. Needs a CharacterMotor and a Collector beside it.
class Shredder : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // At most this many pieces are seen in one frame.
    static constexpr int kMaxDetected = 10;
    // Half the height of the detection box, metres.
    static constexpr float kDetectionHalfHeight = 6.0f;

    // --- settings ---
    ActionPerformer shredPerformer;
    // Turn (level, at once) to face the piece when a shred starts.
    bool lookTowardsTarget = false;
    bool canFocusShreddable = false;
    // One bit per physics layer of the pieces.
    std::uint32_t detectionLayers = 0u;
    // Centre of the detection box; the shredder's own object when none.
    engine::Ref<engine::Transform> detectionCenter;
    // Horizontal half-size of the detection box, metres.
    float detectionRadius = 1.0f;

    // --- hooks ---
    ShreddableEvent OnFocusShreddable;
    ShreddableEvent OnDefocusShreddable;

    ActionPerformer& ShredPerformer() { return shredPerformer; }

    // The shred lands now (an animation event, when the performer waits for one).
    void Shred();
    void SetShredCooldown(float cooldown);
    float GetShredCooldown() const { return shredPerformer.Cooldown; }
    Shreddable* GetFocusedShreddable() const;
    int DetectedCount() const { return detectedCollidersCount; }

    void Awake() override;
    void Update() override;

private:
    void Detect();
    void CheckFocus();
    void Defocus();
    void OnShredStart();
    void OnShredLands();

    // --- state ---
    engine::Ref<CharacterMotor> motor;
    engine::Ref<Collector> collector;
    std::array<engine::Collider*, kMaxDetected> detectedColliders{};
    int detectedCollidersCount = 0;
    engine::Ref<engine::Collider> targetCollider;
    engine::Ref<Shreddable> focusedShreddable;
};
