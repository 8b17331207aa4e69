#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/items/InteractableArea.h"
#include "game/items/Inventory.h"
#include "values/FloatChange.h"

#include <string>
#include <vector>

class Collector;
class ScriptableFloat;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A patch of ground where the swarm delivers resources: while the leader stands in it, every tick
// takes a batch of each needed value from the leader's inventory and throws it into the area. When
// the current list has all arrived the area levels up to the next list (the last one repeats), and
// once past maximumLevel it shrinks away for good. Level and delivered amounts are stored as they
// change, so a restart resumes mid-level.
class ResourcesConsumptionArea : public InteractableArea {
public:
    static const engine::TypeInfo& typeInfo;

    // What one area level asks for.
    struct ItemsList {
        static const engine::TypeInfo& typeInfo;

        // Each a value and the amount of it to deliver.
        std::vector<FloatChange> items;
        // This list has all arrived.
        engine::Event<> OnFulfilled;
    };

    // --- settings ---

    // Seconds between consumption ticks.
    float rate = 0.5f;
    // Last area level; 0 or less means the area never finishes.
    int maximumLevel = 10;
    // One list per area level, level 1 first; levels beyond the last use the last.
    std::vector<ItemsList> requirements;
    // Where thrown resources land.
    engine::Ref<engine::Transform> consumingPoint;
    // Identity of the stored progress; empty keeps nothing.
    std::string id;
    // The stored keys include the game's level number.
    bool tieWithLevel = true;

    // --- hooks ---

    // The current list was met; the area listens itself to level up.
    engine::Event<> OnFulfilled;
    // The area went past maximumLevel, or starts up already past it.
    engine::Event<> OnReachedMaxLevel;
    // A batch arrived.
    engine::Event<> OnVisuallyConsumedUnit;

    // Base start-up, then the stored level and amounts; an area already done switches its object
    // off at once.
    void Start() override;

    // The list of the current level with nothing delivered yet.
    void Init();
    // The delivered amounts of the current level, from storage.
    void Load();
    // The leader came in: consumption ticks start.
    void TriggerEntered(engine::GameObject* other);
    // The leader went out: ticks stop; batches already in the air still arrive and count.
    void TriggerLeft(engine::GameObject* other);
    // One tick: a batch of each needed value that the inventory holds.
    void ConsumeRequirements();
    // A batch of `amount` of requirement `resourceIndex` arrived.
    void RecieveResource(int resourceIndex, int amount);
    void Save(ScriptableFloat* resource, float amount);
    void SaveAll();
    // Fulfils the current list once every requirement has arrived.
    void CheckRequirementsStatus();
    void LevelUp();
    // Shrinks the area's own object towards nothing over `duration` seconds.
    engine::Routine AnimatedHide(float duration);

    // Stem of the stored keys: "<game level>_consArea_<id>", or the id alone.
    std::string AreaKey() const;
    // Units per tick for a requirement of `required`.
    static int BatchSize(float required);

    int GetLevel() const { return level; }
    int GetLevelIndex() const { return levelIndex; }
    bool IsDone() const { return isDone; }
    int GetRemainingCounter() const { return remainingCounter; }
    const std::vector<float>& GetRecievedAmounts() const { return recievedAmounts; }
    const std::vector<float>& GetRequestedAmounts() const { return requestedAmounts; }
    const std::vector<int>& GetVisualUnitValues() const { return visualUnitValues; }
    // The requirements of the current level; empty when the area has no lists.
    const std::vector<FloatChange>& CurrentItems() const;
    Inventory* GetInventory() const { return inventory.Get(); }
    // Ticks are running.
    bool IsConsuming() const { return consumingEnum.IsRunning(); }

private:
    ItemsList* CurrentList();
    InteractableAreaInfo Info(bool reInit) const;
    int CountRemaining() const;
    void StartConsuming(bool fromNextFrame);
    void StopConsuming();
    engine::Routine Consuming(bool fromNextFrame);
    // Takes one batch of requirement i; false when the tick must end (the level changed under it).
    bool ConsumeOne(std::size_t i, const FloatChange& requirement);
    bool WarnEmptyId() const;

    // --- state ---
    engine::Ref<Inventory> inventory;
    engine::Ref<Collector> curCollector;
    // Per requirement: arrived, taken from the inventory (arrived or in the air), units per tick.
    std::vector<float> recievedAmounts;
    std::vector<float> requestedAmounts;
    std::vector<int> visualUnitValues;
    int remainingCounter = 0;
    bool isDone = false;
    int level = 1;
    int levelIndex = 0;
    engine::RoutineHandle consumingEnum;
    engine::RoutineHandle hidingEnum;
};
