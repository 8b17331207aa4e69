/*
 * Sizes the cells of a row or column once at start, then lights and dims them by index. Start
 * measures the rectangle, gives each ChainCell its normal and highlighted size and fills the list
 * that CellAt reads, so no cell can be highlighted before it has run. CellAction and SwitchCell
 * choose between HighlightCell and DimCell, which change the cell, update lastHighlightedCellIndex
 * and then raise the matching hook.
 */
#include "game/tutorial/HighlighterCellChain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/ChainCell.h"

// The strings are the names by which content reaches these members; ListenToEvent, for one, looks
// hooks up by such a name. A member can be renamed freely as long as its string stays the same.
const engine::TypeInfo& HighlighterCellChain::typeInfo =
    engine::Reflect<HighlighterCellChain>("HighlighterCellChain")
        .Base<engine::Component>()
        .Field("highlightHeightMultiplier", &HighlighterCellChain::highlightHeightMultiplier)
        .Field("highlightWidthMultiplier", &HighlighterCellChain::highlightWidthMultiplier)
        .Field("allowCellDeselection", &HighlighterCellChain::allowCellDeselection)
        .Field("oneCellAtATime", &HighlighterCellChain::oneCellAtATime)
        .Field("defaultCell", &HighlighterCellChain::defaultCell)
        .Hook("OnCellHighlighted", &HighlighterCellChain::OnCellHighlighted)
        .Hook("OnCellDimmed", &HighlighterCellChain::OnCellDimmed)
        .Operation("HighlightCell", &HighlighterCellChain::HighlightCell)
        .Operation("DimCell", &HighlighterCellChain::DimCell)
        .Operation("SwitchCell", &HighlighterCellChain::SwitchCell)
        .Operation("CellAction", &HighlighterCellChain::CellAction)
        .Operation("DimLastHighlighted", &HighlighterCellChain::DimLastHighlighted);

void HighlighterCellChain::Start() {
    engine::GameObject* object = GetGameObject();
    myRT = object->GetComponent<engine::RectTransform>();
    layoutController = object->GetComponent<engine::LayoutGroup>();
    // Leaving here keeps the cell list empty, so later calls by index end in CellAt with an error
    // and change nothing.
    if (!myRT || !layoutController) {
        engine::Log::Error("HighlighterCellChain on '" + object->Name() +
                           "' needs a RectTransform and a horizontal or vertical layout group.");
        return;
    }
    isHorizontal = !layoutController->IsVertical();
    const std::size_t count = GetTransform()->ChildCount();
    // The length along the chain is shared by all children, and the other dimension is given to
    // each in full. A horizontal chain 320 wide with 10 of padding left and right and 3 children
    // gives (320 - 20) / 3 = 100 per cell, or 110 highlighted at a multiplier of 1.1. An empty
    // chain skips this, which avoids dividing by zero.
    if (count > 0) {
        const engine::Vector2 size = myRT->Size();
        const engine::RectOffset& padding = layoutController->padding;
        const float n = static_cast<float>(count);
        const float innerWidth = size.x - padding.left - padding.right;
        const float innerHeight = size.y - padding.top - padding.bottom;
        cellNormalWidth = isHorizontal ? innerWidth / n : innerWidth;
        cellNormalHeight = isHorizontal ? innerHeight : innerHeight / n;
        cellHighlightWidth = cellNormalWidth * highlightWidthMultiplier;
        cellHighlightHeight = cellNormalHeight * highlightHeightMultiplier;
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto* cell = GetTransform()->GetChild(i)->GetGameObject()->GetComponent<ChainCell>();
        if (cell == nullptr) continue;
        cell->Initialize(this, isHorizontal, static_cast<int>(i), cellNormalWidth, cellNormalHeight,
                         cellHighlightWidth, cellHighlightHeight);
        cells.push_back(cell);
    }
    // Must come after the loop, because HighlightCell finds its cell in the list filled there.
    if (defaultCell >= 0) HighlightCell(defaultCell);
}

// Every lookup by index passes through here. A negative, too large or empty entry is logged and
// gives null, and the callers then return before they touch any state or raise a hook.
ChainCell* HighlighterCellChain::CellAt(int index) const {
    if (index < 0 || index >= static_cast<int>(cells.size()) || !cells[static_cast<std::size_t>(index)]) {
        engine::Log::Error("HighlighterCellChain on '" + GetGameObject()->Name() + "' has no cell " +
                           std::to_string(index) + ".");
        return nullptr;
    }
    return cells[static_cast<std::size_t>(index)].Get();
}

void HighlighterCellChain::HighlightCell(int index) {
    ChainCell* cell = CellAt(index);
    if (cell == nullptr) return;
    cell->Highlight();
    // DimCell resets lastHighlightedCellIndex to -1, so the new index has to be stored after it.
    // With cell 2 lit, HighlightCell(4) lights 4, dims 2, raises OnCellDimmed(2), stores 4 and
    // raises OnCellHighlighted(4). Highlighting the same cell again must not dim it, hence the
    // last test.
    if (oneCellAtATime && lastHighlightedCellIndex != -1 && lastHighlightedCellIndex != index)
        DimCell(lastHighlightedCellIndex);
    lastHighlightedCellIndex = index;
    OnCellHighlighted.Invoke(index);
}

void HighlighterCellChain::DimCell(int index) {
    ChainCell* cell = CellAt(index);
    if (cell == nullptr) return;
    cell->Dim();
    if (index == lastHighlightedCellIndex) lastHighlightedCellIndex = -1;
    OnCellDimmed.Invoke(index);
}

void HighlighterCellChain::SwitchCell(int index) {
    if (index == lastHighlightedCellIndex) {
        DimCell(index);
    } else {
        HighlightCell(index);
    }
}

void HighlighterCellChain::CellAction(int index) {
    ChainCell* cell = CellAt(index);
    if (cell == nullptr) return;
    // With deselection off, acting on a lit cell stops here, before SwitchCell could dim it.
    if (!allowCellDeselection && cell->IsHighlighted()) return;
    SwitchCell(index);
}

void HighlighterCellChain::DimLastHighlighted() {
    if (lastHighlightedCellIndex >= 0) DimCell(lastHighlightedCellIndex);
}
