/*
 * Keeps the amounts of the registered consumables in stored settings and brings the bars into line
 * with them. Awake builds the index from id to record; the public calls look a record up there,
 * work out the new amount, store it, and only then touch the bar or start the gain animation. No
 * amount is cached in the records, so the stored setting is the single source for each read. An
 * unknown id is logged and changes nothing.
 */
#include "kit/casual/consumables/ConsumablesManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"

#include <string>

namespace VEzidudEdevIro {

namespace {

// Instance is static; a manager left in it would make the next one's Awake return before
// registering anything.
const engine::StaticReset consumablesManagerReset{[] { ConsumablesManager::Instance = nullptr; }};

using Units = std::vector<engine::Ref<engine::RectTransform>>;

void ReportUnknown(const std::string& id) {
    engine::Log::Error("There's no consumable with the given id (" + id + ")");
}

}  // namespace

const engine::TypeInfo& RectTransformPool::typeInfo =
    engine::Reflect<RectTransformPool>("RectTransformPool")
        .Field<Units>("pool", &RectTransformPool::pool)
        .Field<engine::Ref<engine::Transform>>("poolHolder", &RectTransformPool::poolHolder)
        .Field<bool>("flexibleSize", &RectTransformPool::flexibleSize)
        .Field<int>("sizeLimit", &RectTransformPool::sizeLimit);

// Animator is left out of the fields: it is a runtime object that Awake makes anew.
const engine::TypeInfo& Consumable::typeInfo =
    engine::Reflect<Consumable>("Consumable")
        .Field("Data", &Consumable::Data)
        .Field("Bar", &Consumable::Bar)
        .Field("DefaultIncreaseAnimationData", &Consumable::DefaultIncreaseAnimationData)
        .Field("AnimationUnitsPool", &Consumable::AnimationUnitsPool)
        .Field("ReusePreviousUnits", &Consumable::ReusePreviousUnits)
        .Field("OutOfUnitsUIEGOverride", &Consumable::OutOfUnitsUIEGOverride);

const engine::TypeInfo& ConsumablesManager::typeInfo =
    engine::Reflect<ConsumablesManager>("ConsumablesManager")
        .Base<engine::Component>()
        .Field("consumables", &ConsumablesManager::consumables)
        .Field("defaultOutOfUnitsUIEG", &ConsumablesManager::defaultOutOfUnitsUIEG);

// Amounts are saved under this key, so changing its form, or an ID, leaves earlier amounts unread.
std::string Consumable::UnitsKey(const std::string& id) { return "CONSUMABLE_" + id + "_UNITS"; }

// Until something is stored, the data's StartingValue stands in; it is not written back by
// reading. A record without Data counts as 0.
float Consumable::Units() const {
    if (!Data) return 0.0f;
    return engine::Settings::GetFloat(UnitsKey(Data->ID), Data->StartingValue);
}

void Consumable::SetUnits(float units) const {
    if (Data) engine::Settings::SetFloat(UnitsKey(Data->ID), units);
}

// A manager that finds Instance taken returns with registered_ false and an empty index, so its
// Start does nothing and each lookup in it fails.
void ConsumablesManager::Awake() {
    if (Instance) return;
    Instance = this;
    registered_ = true;
    for (Consumable& consumable : consumables) {
        if (!consumable.Data) {
            engine::Log::Error("ConsumablesManager on '" + GetGameObject()->Name() +
                               "': a consumable has no Data.");
            continue;
        }
        if (consumablesDict.contains(consumable.Data->ID)) {
            engine::Log::Error("ConsumablesManager on '" + GetGameObject()->Name() + "': the id '" +
                               consumable.Data->ID + "' is registered twice; the first one is used.");
            continue;
        }
        // The index points into the consumables vector, so the vector must not grow, shrink or be
        // reassigned after this, or the pointers dangle.
        consumablesDict[consumable.Data->ID] = &consumable;
        // Copies of a record share their animator through the shared_ptr; a fresh one gives each
        // registered record its own.
        consumable.Animator = std::make_shared<ConsumableAnimator>();
        consumable.AnimationUnitsPool.Initialize();
        if (consumable.Bar) consumable.Bar->SetAmount(consumable.Units());
    }
    InitializeAnimators();
}

// Runs the initialisation a second time, to pick up an SFXPlayer whose Instance was set only after
// this Awake had run.
void ConsumablesManager::Start() {
    if (registered_) InitializeAnimators();
}

void ConsumablesManager::InitializeAnimators() {
    for (auto& [id, consumable] : consumablesDict)
        consumable->Animator->Initialize(this, ZUtilities::SFXPlayer::Instance.Get());
}

Consumable* ConsumablesManager::Find(const std::string& consumableID) {
    const auto found = consumablesDict.find(consumableID);
    if (found != consumablesDict.end()) return found->second;
    ReportUnknown(consumableID);
    return nullptr;
}

// Stores the new total before anything is shown, so the gain is kept even if the animation is cut
// short. `hidden` skips both bar and animation; `disableAnimation` sets the bar at once.
void ConsumablesManager::AddUnits(const std::string& consumableID, float units,
                                  const ConsumableIncreaseAnimationData* animation, bool disableAnimation,
                                  bool hidden) {
    Consumable* consumable = Find(consumableID);
    if (consumable == nullptr) return;
    float total = consumable->Units() + units;
    if (consumable->Data->IsCapped && total > consumable->Data->MaximumAmount) {
        // Cuts the gain to what still fits, so the animation shows only what was really added.
        // With 90 held, 20 added and a maximum of 100, total is 110, units drops by 10 to 10, and
        // total becomes 100.
        units -= total - consumable->Data->MaximumAmount;
        total = consumable->Data->MaximumAmount;
    }
    consumable->SetUnits(total);
    if (hidden) return;
    if (disableAnimation) {
        if (consumable->Bar) consumable->Bar->SetAmount(total);
        return;
    }
    consumable->Animator->PlayIncrease(
        animation != nullptr ? *animation : consumable->DefaultIncreaseAnimationData, *consumable, units,
        consumable->ReusePreviousUnits);
}

// All or nothing: with 50 held, deducting 50 leaves 0 and succeeds, while deducting 60 returns
// false and leaves the stored amount alone.
bool ConsumablesManager::DeductUnits(const std::string& consumableID, float units, bool displayOutOfUnitsUIEG,
                                     bool hidden) {
    Consumable* consumable = Find(consumableID);
    if (consumable == nullptr) return false;
    const float rest = consumable->Units() - units;
    if (rest >= 0.0f) {
        consumable->SetUnits(rest);
        if (!hidden && consumable->Bar) consumable->Bar->SetAmount(rest);
        return true;
    }
    if (displayOutOfUnitsUIEG) {
        // The consumable's own group goes before the manager's default; with neither set, the
        // refusal shows nothing. `hidden` has no say here, as it concerns the bar only.
        UIElementsGroup* group = consumable->OutOfUnitsUIEGOverride ? consumable->OutOfUnitsUIEGOverride.Get()
                                                                    : defaultOutOfUnitsUIEG.Get();
        if (group != nullptr) group->ChangeVisibility(true);
    }
    return false;
}

// Writes the amount as given: the cap of AddUnits is not applied, and the bar is set without an
// animation.
void ConsumablesManager::SetConsumableUnits(const std::string& consumableID, float units, bool hidden) {
    Consumable* consumable = Find(consumableID);
    if (consumable == nullptr) return;
    consumable->SetUnits(units);
    if (!hidden && consumable->Bar) consumable->Bar->SetAmount(units);
}

float ConsumablesManager::GetConsumableUnits(const std::string& consumableID) {
    Consumable* consumable = Find(consumableID);
    return consumable != nullptr ? consumable->Units() : -1.0f;
}

}  // namespace VEzidudEdevIro
