#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "game/items/InteractableAreaInfoEvent.h"
#include "kit/utilities/ui/IconTextUI.h"

#include <string>
#include <vector>

class InteractableArea;

namespace engine {
class Transform;
}  // namespace engine

// The requirement rows shown next to an area: one icon and amount per value the area needs,
// built from a row template and fed by the area's info hooks. A row whose amount is met is shown
// at half transparency.
class InteractableAreaUI : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<InteractableArea> interactableArea;
    // The row: a template whose root carries the icon-and-text pair.
    engine::Ref<ZUtilities::IconTextUI> UIRowTemplate;
    // Where the rows are made.
    engine::Ref<engine::Transform> panelUI;
    // For an area that reports no amounts (a check area, the colony's gate): show what is held
    // of each value against the requirement, "held/needed", kept up to date as the values change.
    bool showHeldAmounts = false;
    // Canvas units between rows, when `panelUI` has no layout group of its own: the rows are then
    // stacked once as they are made, first on top, the last at the panel's bottom edge, which
    // costs nothing per frame where a layout group is laid out again every frame.
    float rowSpacing = 8.0f;

    void OnEnable() override;
    void OnDisable() override;

    // Shows every requirement: "received/required" with amounts, the required amount without.
    // Rows are made when there are none, when asked to, or when the requirements no longer match
    // the rows one for one.
    void UpdateVisuals(const InteractableAreaInfo& info);
    // Dims the rows that are met now (with amounts: received exactly the requirement; without:
    // the value holds at least the requirement). Other rows keep their transparency.
    void UpdateTempVisuals(const InteractableAreaInfo& info);
    // Without amounts, every row back to opaque; with amounts, nothing.
    void RevertTempVisuals(const InteractableAreaInfo& info);

    const std::vector<engine::Ref<ZUtilities::IconTextUI>>& Rows() const { return listUI; }

    // A number as the rows show it: up to seven significant digits, no decimals when whole.
    static std::string AmountText(float amount);

private:
    void ClearRows();
    void ListenToValues(const InteractableAreaInfo& info);
    void StopListeningToValues();
    void OnHeldValueChanged();
    void MakeRows(std::size_t count);
    void StackRows();

    // --- state ---
    std::vector<engine::Ref<ZUtilities::IconTextUI>> listUI;
    // The area listened to, so the listeners come off the same one even if the setting changed.
    engine::Ref<InteractableArea> listenedArea;
    // With showHeldAmounts: the last requirements shown and the values listened to for them.
    InteractableAreaInfo shownInfo;
    std::vector<engine::Ref<ScriptableFloat>> heldValues;
};
