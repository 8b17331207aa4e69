#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace ZUtilities {

// A pool of units of one type: scene objects (T = engine::GameObject) or components (the unit is
// the component, and the pool moves and toggles its scene object). It starts with the units a
// designer placed under the holder and may grow by cloning a sample of the first one.
//
// A plain object held by its owner component, which configures it and calls Initialize once
// when it is created. It copies with its owner: references into the owner's copied tree follow
// the copies. Concrete pools derive from it to fix T and add nothing else.
//
// Units are held weakly: a unit destroyed by someone else is dropped at the next request and no
// longer counts towards the pool's size, so growth may replace it.
template <class T>
class DynamicPool {
public:
    using Unit = engine::Ref<T>;

    // --- settings ---
    std::vector<Unit> pool;                     // free units, in hand-out order (configured: the pre-made units)
    engine::Ref<engine::Transform> poolHolder;  // parent of free units and of grown ones
    bool flexibleSize = true;                   // may grow when it runs out
    int sizeLimit = 0;                          // largest total number of units; 0 = no limit
    bool deactivateUnitsInPool = true;          // free units are kept inactive

    // --- state ---
    bool initialized = false;
    int curPoolMaxSize = 0;                     // units managed: free plus taken
    std::vector<Unit> takenUnits;               // handed out and not released yet
    engine::Ref<engine::GameObject> sampleUnit; // clone of the first unit, never handed out
    bool isSceneObject = false;                 // T is engine::GameObject
    bool isComponent = false;                   // T is a component type

    // Prepares the pool; call once, when the owner is created.
    void Initialize();
    // One free unit (growing if it may), or none. With `newParent` the unit moves under it keeping
    // its local values; with `activateUnit` it is activated.
    T* RequestUnit(engine::Transform* newParent, bool activateUnit);
    // A new list of units: all `unitsNeeded`, as many as the size limit allows, or none.
    std::vector<Unit> RequestUnits(int unitsNeeded, engine::Transform* newParent, bool activateUnit);
    // Takes a handed-out unit back at the end of the free list; anything else is ignored. With
    // `reparent` it goes back under the holder, keeping its local values.
    void ReleaseUnit(T* unit, bool reparent);
    void ReleaseUnit(const Unit& unit, bool reparent) { ReleaseUnit(unit.Get(), reparent); }
    void ReleaseUnits(const std::vector<Unit>& units, bool reparent);
    void ReleaseUnits(const std::vector<T*>& units, bool reparent);
    engine::Transform* Holder() const { return poolHolder.Get(); }
    // Adds `newUnits` clones of the sample under the holder, behind the free units.
    void ExpandPool(int newUnits);
    // The unit itself for a scene-object pool, the component's scene object otherwise.
    static engine::GameObject* GetUnitSceneObject(T* unit);

private:
    static void CheckUnitType();
    void DropDestroyedUnits();
    void DropEmptyAndRepeatedUnits();
    int FreeCount() const { return static_cast<int>(pool.size()); }
    T* TakeFirst(engine::Transform* newParent, bool activateUnit);
    T* UnitOf(engine::GameObject& clone) const;
};

template <class T>
void DynamicPool<T>::CheckUnitType() {
    // Checked where the pool is used rather than on the class, so a pool may be declared while T
    // is only forward-declared.
    static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>,
                  "Dynamic pools can only contain scene objects and components of scene objects.");
}

template <class T>
void DynamicPool<T>::Initialize() {
    CheckUnitType();
    if (initialized) {
        engine::Log::Info("The pool is alreayd initialized, no need to do it again.");
        return;
    }
    isSceneObject = std::is_same_v<T, engine::GameObject>;
    isComponent = !isSceneObject;
    DropEmptyAndRepeatedUnits();
    if (!pool.empty()) {
        if (deactivateUnitsInPool) {
            for (const Unit& unit : pool) {
                engine::GameObject* object = GetUnitSceneObject(unit.Get());
                if (object->ActiveSelf()) object->SetActive(false);
            }
        }
        if (flexibleSize) {
            engine::GameObject* first = GetUnitSceneObject(pool.front().Get());
            sampleUnit = first->GetRuntime()->Instantiate(*first, poolHolder.Get());
        }
        curPoolMaxSize = FreeCount();
    }
    initialized = true;
}

template <class T>
T* DynamicPool<T>::RequestUnit(engine::Transform* newParent, bool activateUnit) {
    DropDestroyedUnits();
    if (pool.empty()) {
        if (!flexibleSize) return nullptr;
        if (sizeLimit != 0 && curPoolMaxSize >= sizeLimit) return nullptr;
        ExpandPool(1);
        if (pool.empty()) return nullptr;  // nothing to grow from
    }
    return TakeFirst(newParent, activateUnit);
}

template <class T>
std::vector<typename DynamicPool<T>::Unit> DynamicPool<T>::RequestUnits(int unitsNeeded, engine::Transform* newParent,
                                                                        bool activateUnit) {
    std::vector<Unit> result;
    if (unitsNeeded <= 0) return result;
    DropDestroyedUnits();
    const int missing = unitsNeeded - FreeCount();
    if (missing > 0) {
        if (!flexibleSize) return result;
        if (sizeLimit == 0) {
            ExpandPool(missing);
        } else {
            const int room = sizeLimit - curPoolMaxSize;
            if (room <= 0) return result;
            if (FreeCount() + room >= unitsNeeded) {
                ExpandPool(missing);
            } else {
                // Ask for what the limit allows and fill the pool up to it.
                unitsNeeded = FreeCount() + room;
                ExpandPool(room);
            }
        }
        // Growth fails without a sample; hand out what is there rather than ask again.
        unitsNeeded = std::min(unitsNeeded, FreeCount());
    }
    result.reserve(static_cast<std::size_t>(unitsNeeded));
    for (int i = 0; i < unitsNeeded; ++i) result.emplace_back(TakeFirst(newParent, activateUnit));
    return result;
}

template <class T>
void DynamicPool<T>::ReleaseUnit(T* unit, bool reparent) {
    if (unit == nullptr) return;
    auto taken = std::find_if(takenUnits.begin(), takenUnits.end(), [unit](const Unit& u) { return u == unit; });
    if (taken == takenUnits.end()) return;
    pool.push_back(*taken);
    takenUnits.erase(taken);
    engine::GameObject* object = GetUnitSceneObject(unit);
    if (deactivateUnitsInPool && object->ActiveSelf()) object->SetActive(false);
    if (reparent) object->GetTransform()->SetParent(poolHolder.Get(), false);
}

template <class T>
void DynamicPool<T>::ReleaseUnits(const std::vector<Unit>& units, bool reparent) {
    for (const Unit& unit : units) ReleaseUnit(unit.Get(), reparent);
}

template <class T>
void DynamicPool<T>::ReleaseUnits(const std::vector<T*>& units, bool reparent) {
    for (T* unit : units) ReleaseUnit(unit, reparent);
}

template <class T>
void DynamicPool<T>::ExpandPool(int newUnits) {
    if (newUnits <= 0) return;
    engine::GameObject* sample = sampleUnit.Get();
    if (sample == nullptr) {
        engine::Log::Error(
            "DynamicPool: cannot grow, there is no sample unit. Configure at least one unit and keep flexibleSize "
            "set before Initialize.");
        return;
    }
    engine::Runtime* runtime = sample->GetRuntime();
    int created = 0;
    for (; created < newUnits; ++created) {
        engine::GameObject* clone = runtime->Instantiate(*sample, poolHolder.Get());
        T* unit = UnitOf(*clone);
        if (unit == nullptr) {
            engine::Log::Error("DynamicPool: the sample unit '" + sample->Name() +
                               "' lost the pooled component; the pool cannot grow.");
            runtime->Destroy(clone);
            break;
        }
        pool.emplace_back(unit);
    }
    // Count what was made, so the size stays the number of units really managed.
    curPoolMaxSize += created;
}

template <class T>
engine::GameObject* DynamicPool<T>::GetUnitSceneObject(T* unit) {
    CheckUnitType();
    if (unit == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return unit;
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        return unit->GetGameObject();
    } else {
        return nullptr;  // refused by CheckUnitType
    }
}

template <class T>
void DynamicPool<T>::DropDestroyedUnits() {
    // A unit already asked to be destroyed goes at the end of this frame: it counts as gone.
    const auto dead = [](const Unit& u) {
        if (!u) return true;
        const engine::GameObject* object = GetUnitSceneObject(u.Get());
        return object == nullptr || object->IsDestroyQueued();
    };
    const auto before = pool.size() + takenUnits.size();
    std::erase_if(pool, dead);
    std::erase_if(takenUnits, dead);
    const auto dropped = static_cast<int>(before - pool.size() - takenUnits.size());
    curPoolMaxSize = std::max(0, curPoolMaxSize - dropped);
}

template <class T>
void DynamicPool<T>::DropEmptyAndRepeatedUnits() {
    // An empty slot or a unit listed twice would hand out none, or one unit to two callers.
    std::vector<Unit> kept;
    kept.reserve(pool.size());
    for (const Unit& unit : pool) {
        if (!unit) continue;
        if (std::find(kept.begin(), kept.end(), unit) != kept.end()) continue;
        kept.push_back(unit);
    }
    pool = std::move(kept);
}

template <class T>
T* DynamicPool<T>::TakeFirst(engine::Transform* newParent, bool activateUnit) {
    Unit unit = pool.front();
    pool.erase(pool.begin());
    takenUnits.push_back(unit);
    engine::GameObject* object = GetUnitSceneObject(unit.Get());
    if (newParent != nullptr) object->GetTransform()->SetParent(newParent, false);
    if (activateUnit && !object->ActiveSelf()) object->SetActive(true);
    return unit.Get();
}

template <class T>
T* DynamicPool<T>::UnitOf(engine::GameObject& clone) const {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return &clone;
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        return clone.GetComponent<T>();
    } else {
        return nullptr;  // refused by CheckUnitType
    }
}

}  // namespace ZUtilities
