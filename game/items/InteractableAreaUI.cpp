/*
 * Shows an area's requirements as a stack of icon-and-text rows and keeps them current. While
 * enabled it listens to the area's three info hooks: one builds and fills the rows, one dims those
 * that are met, and one undoes the dimming. When held amounts are shown and the area reports no
 * received amounts, it also keeps a copy of the last info and listens to the values themselves, so
 * that a change in any of them refills the rows from that copy. Rows are matched to requirements
 * by index, so both lists must keep the same order.
 */
#include "game/items/InteractableAreaUI.h"

#include "engine/core/FloatChars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/items/InteractableArea.h"

#include <algorithm>
#include <cmath>
#include <optional>

using ZUtilities::IconTextUI;

namespace {

// Alpha of a row whose requirement is met; other rows stand at 1.
constexpr float kMetAlpha = 0.5f;

// The amount received for requirement `i`, when the area reported one.
std::optional<float> AmountAt(const InteractableAreaInfo& info, std::size_t i) {
    // None covers both an area that reports no amounts at all and a list shorter than the
    // requirements; UpdateVisuals then falls back to the held value or to the bare requirement.
    if (!info.amounts || i >= info.amounts->size()) return std::nullopt;
    return (*info.amounts)[i];
}

}  // namespace

const engine::TypeInfo& InteractableAreaUI::typeInfo =
    engine::Reflect<InteractableAreaUI>("InteractableAreaUI")
        .Base<engine::Component>()
        .Field("interactableArea", &InteractableAreaUI::interactableArea)
        .Field("UIRowTemplate", &InteractableAreaUI::UIRowTemplate)
        .Field("panelUI", &InteractableAreaUI::panelUI)
        .Field("showHeldAmounts", &InteractableAreaUI::showHeldAmounts)
        .Field("rowSpacing", &InteractableAreaUI::rowSpacing);

std::string InteractableAreaUI::AmountText(float amount) {
    return engine::FloatChars::General(amount, 7);
}

void InteractableAreaUI::OnEnable() {
    InteractableArea* area = interactableArea.Get();
    if (area == nullptr) return;
    area->UpdateVisuals.AddListener(this, &InteractableAreaUI::UpdateVisuals);
    area->UpdateVisualIndicators.AddListener(this, &InteractableAreaUI::UpdateTempVisuals);
    area->RevertVisualIndicators.AddListener(this, &InteractableAreaUI::RevertTempVisuals);
    // Remembered apart from the setting, so that OnDisable unsubscribes from the area that was
    // really subscribed to, even if interactableArea has been pointed elsewhere since.
    listenedArea = area;
}

void InteractableAreaUI::OnDisable() {
    // Comes before the check for a live area, because the value listeners have to go even when the
    // area has been destroyed.
    StopListeningToValues();
    InteractableArea* area = listenedArea.Get();
    listenedArea = nullptr;
    if (area == nullptr) return;
    area->UpdateVisuals.RemoveListener(this, &InteractableAreaUI::UpdateVisuals);
    area->UpdateVisualIndicators.RemoveListener(this, &InteractableAreaUI::UpdateTempVisuals);
    area->RevertVisualIndicators.RemoveListener(this, &InteractableAreaUI::RevertTempVisuals);
}

void InteractableAreaUI::UpdateVisuals(const InteractableAreaInfo& info) {
    if (!panelUI) return;
    // A refresh from OnHeldValueChanged passes shownInfo itself, which the address comparison
    // recognises. Subscribing again there would change a value's listeners while it is notifying
    // them, and would copy shownInfo onto itself.
    if (showHeldAmounts && !info.amounts && &info != &shownInfo) ListenToValues(info);
    // Rows stand one for one with the requirements; a list of another length (or a row someone
    // destroyed) would leave rows unmatched, so they are built anew.
    const bool rowsMatch = listUI.size() == info.items.size() &&
                           std::all_of(listUI.begin(), listUI.end(), [](const engine::Ref<IconTextUI>& row) {
                               return static_cast<bool>(row);
                           });
    if (info.reInit || !rowsMatch) ClearRows();
    // Rows are made only into an empty list, either on first use or after ClearRows. With three
    // rows and two requirements, the three are cleared and two are made.
    if (listUI.empty()) MakeRows(info.items.size());

    // Without a row template the list stays empty, the count is zero and nothing is filled in.
    const std::size_t count = std::min(listUI.size(), info.items.size());
    for (std::size_t i = 0; i < count; ++i) {
        IconTextUI* row = listUI[i].Get();
        if (row == nullptr) continue;
        const FloatChange& item = info.items[i];
        ScriptableFloat* value = item.GetFloat().Get();
        engine::Sprite* icon = value != nullptr ? value->GetIcon() : nullptr;
        const float required = item.GetChangeAmount();
        const std::optional<float> received = AmountAt(info, i);
        if (!received && showHeldAmounts && value != nullptr) {
            const float held = value->GetValue();
            // Cutting off the fraction keeps the text from promising too much: 4.9 held of 5 reads
            // 4/5, where rounding would show 5/5 on a row that is not met.
            row->Set(icon, AmountText(std::trunc(held)) + "/" + AmountText(required));
            // Alpha is set both ways, since a held value can fall below the requirement again.
            row->SetAlpha(held >= required ? kMetAlpha : 1.0f);
            continue;
        }
        if (!received) {
            row->Set(icon, AmountText(required));
            continue;
        }
        row->Set(icon, AmountText(*received) + "/" + AmountText(required));
        if (*received == required) row->SetAlpha(kMetAlpha);
    }
}

void InteractableAreaUI::UpdateTempVisuals(const InteractableAreaInfo& info) {
    const std::size_t count = std::min(listUI.size(), info.items.size());
    for (std::size_t i = 0; i < count; ++i) {
        IconTextUI* row = listUI[i].Get();
        if (row == nullptr) continue;
        const FloatChange& item = info.items[i];
        const float required = item.GetChangeAmount();
        bool met = false;
        // When amounts are reported they alone decide, and the held value is not consulted, even
        // for a requirement whose amount is missing.
        if (info.amounts) {
            const std::optional<float> received = AmountAt(info, i);
            met = received && *received == required;
        } else if (ScriptableFloat* value = item.GetFloat().Get()) {
            met = value->GetValue() >= required;
        }
        if (met) row->SetAlpha(kMetAlpha);
    }
}

void InteractableAreaUI::RevertTempVisuals(const InteractableAreaInfo& info) {
    // Reported amounts are progress already made, not a passing check, so their dimming stays.
    if (info.amounts) return;
    for (const engine::Ref<IconTextUI>& row : listUI) {
        if (row) row->SetAlpha(1.0f);
    }
}

void InteractableAreaUI::ListenToValues(const InteractableAreaInfo& info) {
    StopListeningToValues();
    // A copy is needed because the info passed in is good for the raise only, while value changes
    // arrive later. Clearing reInit in the copy lets those changes refill the existing rows
    // instead of rebuilding them each time.
    shownInfo = info;
    shownInfo.reInit = false;
    for (const FloatChange& item : info.items) {
        ScriptableFloat* value = item.GetFloat().Get();
        // A value named by two requirements is subscribed to once, so one change causes one
        // refresh, which covers both rows.
        if (value == nullptr || std::find(heldValues.begin(), heldValues.end(), value) != heldValues.end())
            continue;
        value->OnChangeGeneric.AddListener(this, &InteractableAreaUI::OnHeldValueChanged);
        heldValues.emplace_back(value);
    }
}

void InteractableAreaUI::StopListeningToValues() {
    for (const engine::Ref<ScriptableFloat>& value : heldValues) {
        // Values destroyed in the meantime are skipped, and the list is emptied either way.
        if (value) value->OnChangeGeneric.RemoveListener(this, &InteractableAreaUI::OnHeldValueChanged);
    }
    heldValues.clear();
}

void InteractableAreaUI::OnHeldValueChanged() { UpdateVisuals(shownInfo); }

void InteractableAreaUI::ClearRows() {
    for (const engine::Ref<IconTextUI>& row : listUI) {
        engine::GameObject* object = row ? row->GetGameObject() : nullptr;
        if (object == nullptr) continue;
        // Hidden now, gone at the end of the frame: the new rows never show beside the old.
        object->SetActive(false);
        object->GetRuntime()->Destroy(object);
    }
    // Emptied by hand because the destroyed rows last until the end of the frame; UpdateVisuals
    // makes new rows only when it finds the list empty.
    listUI.clear();
}

void InteractableAreaUI::MakeRows(std::size_t count) {
    if (count == 0) return;
    // Expects an empty list and a live panel, both of which UpdateVisuals sees to before calling.
    const IconTextUI* rowTemplate = UIRowTemplate.Get();
    if (rowTemplate == nullptr) {
        engine::Log::Error("InteractableAreaUI on '" + GetGameObject()->Name() +
                           "': there is no row template, so the requirements cannot be shown.");
        return;
    }
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    listUI.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        IconTextUI* row = runtime->Instantiate(*rowTemplate, panelUI.Get());
        if (row == nullptr) {
            engine::Log::Error("InteractableAreaUI on '" + GetGameObject()->Name() +
                               "': the row template is on no object, so no rows can be made.");
            return;
        }
        listUI.emplace_back(row);
    }
    StackRows();
}

void InteractableAreaUI::StackRows() {
    // A layout group on the panel places the rows itself, and positions set here would compete
    // with it.
    if (panelUI->GetGameObject()->GetComponent<engine::LayoutGroup>() != nullptr) return;
    float bottom = 0.0f;
    // Stacks upwards from the last row so that the first requirement ends on top. With three rows
    // 40 high and a spacing of 10, the last sits at 0, the middle at 50 and the first at 100.
    for (auto it = listUI.rbegin(); it != listUI.rend(); ++it) {
        auto* rect = (*it) ? (*it)->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) continue;
        // Anchors and pivot at bottom centre make the position the distance from the panel's lower
        // edge to the row's own, which is what the running sum holds.
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        rect->SetPivot({0.5f, 0.0f});
        rect->SetAnchoredPosition({0.0f, bottom});
        bottom += rect->SizeDelta().y + rowSpacing;
    }
}
