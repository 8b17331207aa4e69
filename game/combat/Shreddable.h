#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

class Inventory;
class ColonyEnterance;
class ScriptableFloat;
class Shredder;

// Something made of loose pieces (a plant, a pile): each direct child with a body and a collider
// is a piece the shredder can tear off; a collected piece credits `pieceCount` of `resourceType`.
// When the last piece is gone it regrows after `respawnDelay`, springing up from flat with every
// piece back in place. Meeting the level's goal (the colony entrance's) shrinks it away for good.
class Shreddable : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kGrowElasticity = 0.6f;
    static constexpr float kShrinkDelay = 0.1f;
    static constexpr float kShrinkSeconds = 0.75f;

    // --- settings ---
    engine::Ref<ScriptableFloat> resourceType;
    // Amount credited per collected piece.
    int pieceCount = 1;
    // The shredder lets go of it beyond this distance from the leader; 0 or less: never.
    float focusRadius = 2.0f;
    // Seconds from the last piece shredded to regrowth.
    float respawnDelay = 5.0f;
    // Present from the start; otherwise hidden until Activate.
    bool spawnedByDefault = true;

    // --- hooks ---
    engine::Event<> OnAllPiecesShredded;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // `pickedPiece` was torn off: it is no longer available.
    void PieceShredded(Shredder* collector, engine::Collider* pickedPiece);
    // `pickedPiece` reached the leader: its resource is credited.
    void PieceCollected(Shredder* collector, engine::Collider* pickedPiece);
    void Activate();
    void Deactivate();
    // Where an available piece stands, chosen at random; the origin when none is left.
    engine::Vector3 GetRandomPiecePos() const;
    int AvailablePiecesCount() const { return static_cast<int>(availablePieces.size()); }
    float GetFocusRadius() const { return focusRadius; }
    bool IsActive() const { return isActive; }
    bool IsSpawned() const { return isSpawned; }
    float NextRespawnTime() const { return nextRespawnTime; }

private:
    void Spawn();
    void Despawn();
    engine::Routine Growing();
    engine::Routine Shrinking();
    void RemoveAvailable(const engine::GameObject* piece);

    // --- state ---
    std::vector<engine::Ref<engine::Rigidbody>> pieces;
    std::vector<engine::Ref<engine::GameObject>> availablePieces;
    bool isActive = false;
    bool isSpawned = false;
    engine::RoutineHandle spawningEnum;
    engine::Vector3 originalScale{1.0f};
    std::vector<bool> piecesOriginKinematicState;
    std::vector<engine::Vector3> piecesOriginPos;
    std::vector<engine::Quaternion> piecesOriginRot;
    std::vector<engine::Vector3> piecesOriginScale;
    engine::Ref<Inventory> playerInventory;
    engine::Ref<ColonyEnterance> colony;
    float nextRespawnTime = 0.0f;
};
