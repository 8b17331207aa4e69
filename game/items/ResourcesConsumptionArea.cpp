#include "game/items/ResourcesConsumptionArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/items/Collector.h"
#include "game/items/Inventory.h"
#include "kit/utilities/routines/Yielders.h"
#include "values/ScriptableFloat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using Area = ResourcesConsumptionArea;

const engine::TypeInfo& Area::ItemsList::typeInfo =
    engine::Reflect<ItemsList>("ResourcesConsumptionArea.ItemsList")
        .Field("items", &ItemsList::items)
        .Hook("OnFulfilled", &ItemsList::OnFulfilled);

const engine::TypeInfo& Area::typeInfo = engine::Reflect<Area>("ResourcesConsumptionArea")
                                             .Base<InteractableArea>()
                                             .Field("rate", &Area::rate)
                                             .Field("maximumLevel", &Area::maximumLevel)
                                             .Field("requirements", &Area::requirements)
                                             .Field("consumingPoint", &Area::consumingPoint)
                                             .Field("id", &Area::id)
                                             .Field("tieWithLevel", &Area::tieWithLevel)
                                             .Hook("OnFulfilled", &Area::OnFulfilled)
                                             .Hook("OnReachedMaxLevel", &Area::OnReachedMaxLevel)
                                             .Hook("OnVisuallyConsumedUnit", &Area::OnVisuallyConsumedUnit)
                                             .Operation("ConsumeRequirements", &Area::ConsumeRequirements)
                                             .Operation("SaveAll", &Area::SaveAll)
                                             .Operation("LevelUp", &Area::LevelUp);

namespace {

constexpr const char* kEmptyIdMessage = "ResourcesConsumptionArea: Id cannot be an empty string!";
constexpr float kHideSeconds = 1.0f;

const std::vector<FloatChange> kNoItems;

// Nearest whole number, halves to even. Amounts come from the store and from content, so one past
// what an int holds (1e30) is cut to the largest int rather than cast out of range.
int RoundEven(float value) {
    constexpr float kLargest = 2.0e9f;
    if (std::fabs(value) < kLargest) return static_cast<int>(std::nearbyint(value));
    if (value > 0.0f) return std::numeric_limits<int>::max();
    return value < 0.0f ? std::numeric_limits<int>::min() : 0;  // NaN counts as nothing
}

}  // namespace

// ------------------------------------------------------------------------------------- start-up

void Area::Start() {
    InteractableArea::Start();
    if (requirements.empty())
        engine::Log::Error("ResourcesConsumptionArea on '" + GetGameObject()->Name() +
                           "' has no requirement lists: it has nothing to take.");
    Init();
    if (isDone) {
        OnReachedMaxLevel.Invoke();
        GetGameObject()->SetActive(false);
        return;
    }
    Load();
    OnAreaEntered.AddListener(this, &Area::TriggerEntered);
    OnAreaLeft.AddListener(this, &Area::TriggerLeft);
    OnFulfilled.AddListener(this, &Area::LevelUp);
    UpdateVisuals.Invoke(Info(true));
}

void Area::Init() {
    if (!id.empty()) level = engine::Settings::GetInt(AreaKey() + "_lvl", 1);
    levelIndex = std::min(level, static_cast<int>(requirements.size())) - 1;
    isDone = maximumLevel > 0 && level > maximumLevel;
    const std::vector<FloatChange>& items = CurrentItems();
    recievedAmounts.assign(items.size(), 0.0f);
    requestedAmounts.assign(items.size(), 0.0f);
    visualUnitValues.clear();
    for (const FloatChange& item : items) visualUnitValues.push_back(BatchSize(item.amount));
    remainingCounter = CountRemaining();
}

void Area::Load() {
    if (WarnEmptyId()) return;
    const std::vector<FloatChange>& items = CurrentItems();
    const std::string key = AreaKey() + "_";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ScriptableFloat* value = items[i].type.Get();
        if (value == nullptr) continue;
        recievedAmounts[i] = engine::Settings::GetFloat(key + value->GetID(), 0.0f);
        requestedAmounts[i] = recievedAmounts[i];
    }
    // More than asked counts as met too: a list lowered since the amounts were stored must not
    // leave the area waiting for a delivery it will never take.
    remainingCounter = CountRemaining();
}

// ------------------------------------------------------------------------------- who is inside

void Area::TriggerEntered(engine::GameObject* other) {
    // Somebody without an inventory (a follower on the area's layers) does not push the leader out.
    if (Inventory* found = other != nullptr ? other->GetComponent<Inventory>() : nullptr) {
        inventory = found;
        if (!isDone) {
            curCollector = other->GetComponent<Collector>();
            StartConsuming(false);
        }
    }
    UpdateVisualIndicators.Invoke(Info(false));
}

void Area::TriggerLeft(engine::GameObject* other) {
    Inventory* current = inventory.Get();
    if (current == nullptr || other == nullptr || current->GetGameObject() != other) return;
    current->RemoveDisplay();
    StopConsuming();
    inventory = nullptr;
    curCollector = nullptr;
}

// ---------------------------------------------------------------------------------- consumption

void Area::StartConsuming(bool fromNextFrame) {
    StopConsuming();
    if (!GetGameObject()->ActiveInHierarchy()) return;
    consumingEnum = StartRoutine(Consuming(fromNextFrame));
}

void Area::StopConsuming() {
    if (consumingEnum.IsNone()) return;
    StopRoutine(consumingEnum);
    consumingEnum.Reset();
}

engine::Routine Area::Consuming(bool fromNextFrame) {
    if (fromNextFrame) co_await engine::NextFrame{};
    while (true) {
        ConsumeRequirements();
        co_await ZUtilities::Yielders::GetWaitForSeconds(rate);
    }
}

void Area::ConsumeRequirements() {
    Inventory* items = inventory.Get();
    if (items == nullptr) return;
    // A list that is met already (empty, or lowered since its amounts were stored) has nothing
    // left to arrive, so no arrival would ever fulfil it: the tick does.
    if (remainingCounter == 0 && !isDone && CurrentList() != nullptr) {
        CheckRequirementsStatus();
        return;
    }
    // Indexed afresh each time: an arrival inside this loop (no collector) may level the area up.
    const int levelAtStart = level;
    for (std::size_t i = 0; i < CurrentItems().size(); ++i) {
        const FloatChange requirement = CurrentItems()[i];
        if (!ConsumeOne(i, requirement)) return;
        if (level != levelAtStart) return;
    }
    items->AddDisplay(CurrentItems());
    UpdateVisualIndicators.Invoke(Info(false));
}

bool Area::ConsumeOne(std::size_t i, const FloatChange& requirement) {
    Inventory* items = inventory.Get();
    ScriptableFloat* value = requirement.type.Get();
    if (items == nullptr) return false;
    if (value == nullptr || !items->Contains(value)) return true;
    if (!(requirement.amount > requestedAmounts[i])) return true;
    const float held = value->GetValue();
    int n =
        std::min({visualUnitValues[i], RoundEven(requirement.amount - requestedAmounts[i]), RoundEven(held)});
    // Rounding up what is held would ask for more than there is: the inventory would refuse it and
    // the batch would arrive all the same.
    if (static_cast<float>(n) > held) n = held >= 1.0f ? static_cast<int>(std::floor(held)) : 0;
    if (n <= 0) return true;
    items->Consume(value, static_cast<float>(n), true);
    requestedAmounts[i] += static_cast<float>(n);
    // What has left the inventory is the area's from now on, and is stored at once as the inventory
    // stored its loss: a game quit while the batch flies must not lose it.
    Save(value, requestedAmounts[i]);
    const int index = static_cast<int>(i);
    Collector* collector = curCollector.Get();
    if (collector == nullptr) {
        RecieveResource(index, n);
        return true;
    }
    // The area may be gone by the time the batch lands.
    collector->Throw(value, consumingPoint.Get(), [area = engine::Ref<Area>(this), index, n] {
        if (Area* live = area.Get()) live->RecieveResource(index, n);
    });
    return true;
}

void Area::RecieveResource(int resourceIndex, int amount) {
    const std::vector<FloatChange>& items = CurrentItems();
    if (resourceIndex < 0 || static_cast<std::size_t>(resourceIndex) >= items.size()) {
        engine::Log::Error("ResourcesConsumptionArea on '" + GetGameObject()->Name() +
                           "': a batch for requirement " + std::to_string(resourceIndex) +
                           " arrived, but the current list has " + std::to_string(items.size()) +
                           "; it is not counted.");
        return;
    }
    const std::size_t i = static_cast<std::size_t>(resourceIndex);
    recievedAmounts[i] += static_cast<float>(amount);
    Save(items[i].type.Get(), std::max(recievedAmounts[i], requestedAmounts[i]));
    remainingCounter = CountRemaining();
    CheckRequirementsStatus();
    OnVisuallyConsumedUnit.Invoke();
    UpdateVisuals.Invoke(Info(false));
}

void Area::CheckRequirementsStatus() {
    if (remainingCounter != 0) return;
    if (ItemsList* list = CurrentList()) list->OnFulfilled.Invoke();
    StopConsuming();
    OnFulfilled.Invoke();
}

void Area::LevelUp() {
    ++level;
    if (!id.empty()) engine::Settings::SetInt(AreaKey() + "_lvl", level);
    if (maximumLevel > 0 && level > maximumLevel) {
        isDone = true;
        StopConsuming();
        if (GetGameObject()->ActiveInHierarchy()) {
            StopRoutine(hidingEnum);
            hidingEnum = StartRoutine(AnimatedHide(kHideSeconds));
        }
        OnReachedMaxLevel.Invoke();
        return;
    }
    // Init reads the stored level, which is already the new one.
    Init();
    SaveAll();
    UpdateVisuals.Invoke(Info(true));
    // From the next frame: the level may have been met inside a tick, which must not run another.
    if (inventory) StartConsuming(true);
}

// ------------------------------------------------------------------------------------ storage

std::string Area::AreaKey() const {
    if (!tieWithLevel) return id;
    return std::to_string(LevelContext::CurrentLevelNumber()) + "_consArea_" + id;
}

bool Area::WarnEmptyId() const {
    if (!id.empty()) return false;
    engine::Log::Info(kEmptyIdMessage);
    return true;
}

void Area::Save(ScriptableFloat* resource, float amount) {
    if (WarnEmptyId() || resource == nullptr) return;
    engine::Settings::SetFloat(AreaKey() + "_" + resource->GetID(), amount);
}

void Area::SaveAll() {
    if (WarnEmptyId()) return;
    const std::vector<FloatChange>& items = CurrentItems();
    for (std::size_t i = 0; i < items.size() && i < recievedAmounts.size(); ++i) {
        if (const ScriptableFloat* value = items[i].type.Get())
            engine::Settings::SetFloat(AreaKey() + "_" + value->GetID(),
                                       std::max(recievedAmounts[i], requestedAmounts[i]));
    }
}

// ------------------------------------------------------------------------------------ helpers

int Area::BatchSize(float required) {
    if (required <= 25.0f) return 1;
    if (required <= 50.0f) return 2;
    if (required <= 75.0f) return 3;
    if (required <= 100.0f) return 5;
    if (required <= 150.0f) return 10;
    return RoundEven(std::ceil(required / 15.0f));
}

Area::ItemsList* Area::CurrentList() {
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= requirements.size()) return nullptr;
    return &requirements[static_cast<std::size_t>(levelIndex)];
}

const std::vector<FloatChange>& Area::CurrentItems() const {
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= requirements.size()) return kNoItems;
    return requirements[static_cast<std::size_t>(levelIndex)].items;
}

int Area::CountRemaining() const {
    const std::vector<FloatChange>& items = CurrentItems();
    int remaining = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (recievedAmounts[i] < items[i].amount) ++remaining;
    }
    return remaining;
}

InteractableAreaInfo Area::Info(bool reInit) const {
    InteractableAreaInfo info;
    info.items = CurrentItems();
    info.amounts = recievedAmounts;
    info.reInit = reInit;
    return info;
}

engine::Routine Area::AnimatedHide(float duration) {
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() < start + duration) {
        engine::Transform* transform = GetTransform();
        const float p = (engine::Time::GameTime() - start) / duration;
        const engine::Vector3 scale = transform->LocalScale();
        transform->SetLocalScale(scale + p * (engine::Vector3(0.0f) - scale));
        co_await engine::NextFrame{};
    }
}
