#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "kit/casual/consumables/ConsumableAnimator.h"
#include "kit/casual/consumables/ConsumableBar.h"
#include "kit/casual/consumables/ConsumableData.h"
#include "kit/casual/consumables/ConsumableIncreaseAnimationData.h"
#include "kit/utilities/pools/DynamicPool.h"
#include "ui/visibility/UIElementsGroup.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VEzidudEdevIro {

// The icons of a gain animation.
class RectTransformPool : public ZUtilities::DynamicPool<engine::RectTransform> {
public:
    static const engine::TypeInfo& typeInfo;
};

// One registered currency: its data, its bar and how its gains are shown. The amount lives in
// stored settings only, under "CONSUMABLE_{ID}_UNITS".
struct Consumable {
    static const engine::TypeInfo& typeInfo;

    engine::Ref<ConsumableData> Data;
    engine::Ref<ConsumableBar> Bar;
    ConsumableIncreaseAnimationData DefaultIncreaseAnimationData;
    RectTransformPool AnimationUnitsPool;
    bool ReusePreviousUnits = false;
    engine::Ref<UIElementsGroup> OutOfUnitsUIEGOverride;
    // Shared by copies of the record, as the registry hands out the one it holds.
    std::shared_ptr<ConsumableAnimator> Animator = std::make_shared<ConsumableAnimator>();

    float Units() const;
    void SetUnits(float units) const;
    static std::string UnitsKey(const std::string& id);
};

// The registry of currencies by id: add (with the gain animation), deduct (refusing when short),
// set and read. Units are read from stored settings at every access.
class ConsumablesManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The registry in use: the first made; a later one stays unregistered and inert.
    static inline engine::Ref<ConsumablesManager> Instance;

    // --- settings ---
    std::vector<Consumable> consumables;
    engine::Ref<UIElementsGroup> defaultOutOfUnitsUIEG;

    void Awake() override;
    void Start() override;

    // `animation` none: the consumable's default.
    void AddUnits(const std::string& consumableID, float units,
                  const ConsumableIncreaseAnimationData* animation, bool disableAnimation, bool hidden);
    bool DeductUnits(const std::string& consumableID, float units, bool displayOutOfUnitsUIEG, bool hidden);
    void SetConsumableUnits(const std::string& consumableID, float units, bool hidden);
    // −1 for an id that is not registered.
    float GetConsumableUnits(const std::string& consumableID);

    bool IsRegistered() const { return registered_; }

private:
    Consumable* Find(const std::string& consumableID);
    void InitializeAnimators();

    std::unordered_map<std::string, Consumable*> consumablesDict;
    bool registered_ = false;
};

}  // namespace VEzidudEdevIro
