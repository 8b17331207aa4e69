/*
 * Builds the HUD's row of counters once, at start. First it settles the list of values, free of
 * nulls and duplicates, then it makes one display per value from the template, and last it hands
 * the same list to the animation helpers. The three steps share `shown`, whose order decides where
 * each slot stands.
 */
#include "game/ui/HudCounts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/LevelResources.h"
#include "values/animations/FloatAnimationCoordinator.h"
#include "values/animations/FloatGainFlights.h"
#include "values/animations/FloatingNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

const engine::TypeInfo& HudCounts::typeInfo = engine::Reflect<HudCounts>("HudCounts")
                                                  .Base<engine::Component>()
                                                  .Field("followers", &HudCounts::followers)
                                                  .Field("resources", &HudCounts::resources)
                                                  .Field("findLevelResources", &HudCounts::findLevelResources)
                                                  .Field("slotTemplate", &HudCounts::slotTemplate)
                                                  .Field("bar", &HudCounts::bar)
                                                  .Field("spacing", &HudCounts::spacing)
                                                  .Field("coordinator", &HudCounts::coordinator)
                                                  .Field("gainFlights", &HudCounts::gainFlights)
                                                  .Field("floatingNumbers", &HudCounts::floatingNumbers);

// The order matters: MakeSlots and TellPartners both read the list that ChooseValues fills.
void HudCounts::Start() {
    ChooseValues();
    MakeSlots();
    TellPartners();
}

// Adds a value named in the settings, or logs why it was refused. An index below 0 means a single
// field; otherwise the message names the entry, as in "resources[2]".
bool HudCounts::Take(ScriptableFloat* value, const char* where, int index) {
    const std::string place = "HudCounts on '" + GetGameObject()->Name() + "': " + where +
                              (index >= 0 ? "[" + std::to_string(index) + "]" : std::string());
    if (value == nullptr) {
        engine::Log::Error(place + " names no value; it is left out.");
        return false;
    }
    // Duplicates are told by identity, not by id: two different values with equal ids would both
    // be shown.
    if (std::find(shown.begin(), shown.end(), value) != shown.end()) {
        engine::Log::Error(place + " names '" + value->id +
                           "', which the HUD already shows; it is shown once.");
        return false;
    }
    shown.emplace_back(value);
    return true;
}

void HudCounts::ChooseValues() {
    // Starting from an empty list keeps a repeated call from reporting each value as a duplicate.
    shown.clear();
    if (followers) Take(followers.Get(), "followers", -1);
    for (std::size_t i = 0; i < resources.size(); ++i)
        Take(resources[i].Get(), "resources", static_cast<int>(i));
    if (!findLevelResources) return;
    for (const engine::Ref<ScriptableFloat>& found : LevelResources::Find(*GetGameObject()->GetRuntime())) {
        // Skipped silently, unlike in Take: a level resource that the settings already placed is
        // expected here.
        if (std::find(shown.begin(), shown.end(), found) == shown.end()) shown.push_back(found);
    }
}

void HudCounts::MakeSlots() {
    const ScriptableFloatUIText* slotSource = slotTemplate.Get();
    engine::RectTransform* into = bar.Get();
    if (slotSource == nullptr || into == nullptr) {
        engine::Log::Error("HudCounts on '" + GetGameObject()->Name() +
                           "': " + (slotSource == nullptr ? "slotTemplate" : "bar") +
                           " is not set, so the HUD shows no counts.");
        return;
    }
    const engine::RectTransform* slotRect =
        slotSource->GetGameObject()->GetComponent<engine::RectTransform>();
    // The slot width comes from the template, or is 300 when its root has no rectangle.
    const float slotWidth = slotRect != nullptr ? slotRect->SizeDelta().x : 300.0f;
    // A row of n slots has only n - 1 gaps, so one gap is added to the bar's width before
    // dividing: a bar of 960 with slots of 300 and gaps of 30 gives 990 / 330 = 3. At least 1,
    // since PlaceSlot divides by it.
    const int perRow =
        std::max(1, static_cast<int>(std::floor((into->Size().x + spacing.x) / (slotWidth + spacing.x))));
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    slots.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ScriptableFloatUIText* slot = runtime->Instantiate(*slotSource, into->GetTransform());
        // Stopping, rather than skipping, keeps slot i matched to value i for those already made.
        if (slot == nullptr) return;
        slot->GetGameObject()->SetName(shown[i]->id);
        if (engine::RectTransform* rect = slot->GetGameObject()->GetComponent<engine::RectTransform>())
            PlaceSlot(*rect, static_cast<int>(i), perRow);
        slot->isMainVisual = true;
        slot->SetScriptableFloat(shown[i].Get());
        slots.emplace_back(slot);
    }
}

void HudCounts::PlaceSlot(engine::RectTransform& slot, int index, int perRow) const {
    // Hung from the bar's upper-left corner, whatever the template says.
    slot.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    slot.SetPivot({0.0f, 1.0f});
    const engine::Vector2 size = slot.SizeDelta();
    // Fills a row before starting the next: index 4 with 3 to a row is column 1, row 1. Rows go
    // down, hence the negative y.
    const int column = index % perRow;
    const int row = index / perRow;
    slot.SetAnchoredPosition(
        {static_cast<float>(column) * (size.x + spacing.x), -static_cast<float>(row) * (size.y + spacing.y)});
}

// An explicit reference wins over the fallback lookup. A partner that is not found is passed over,
// and the others are still told.
void HudCounts::TellPartners() {
    FloatAnimationCoordinator* coordinating =
        coordinator ? coordinator.Get() : GetComponent<FloatAnimationCoordinator>();
    FloatGainFlights* flights = gainFlights ? gainFlights.Get() : GetComponent<FloatGainFlights>();
    FloatingNumbers* numbers =
        floatingNumbers ? floatingNumbers.Get() : GetGameObject()->GetRuntime()->FindFirst<FloatingNumbers>();
    if (coordinating != nullptr) coordinating->SetFloatsToListenTo(shown);
    if (numbers != nullptr) numbers->SetValues(shown);
    if (flights == nullptr) return;
    std::vector<engine::Ref<ScriptableFloat>> gains;
    for (const engine::Ref<ScriptableFloat>& value : shown) {
        // Nulls do not get into `shown`, so with no followers set this filters nothing out.
        if (value.Get() != followers.Get()) gains.push_back(value);
    }
    flights->SetValues(std::move(gains));
}
