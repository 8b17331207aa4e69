#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

namespace engine {
class LayoutGroup;
class RectTransform;
}  // namespace engine
class ChainCell;

// A row or column of cells (the children of a layout group that carry a ChainCell) in which the
// highlighted cell grows elastically. Cell buttons call CellAction with their index.
class HighlighterCellChain : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    float highlightHeightMultiplier = 1.1f;
    float highlightWidthMultiplier = 1.1f;
    // Acting on the highlighted cell dims it.
    bool allowCellDeselection = true;
    // Highlighting a cell dims the one highlighted before.
    bool oneCellAtATime = true;
    // Highlighted at start; -1: none.
    int defaultCell = -1;

    // --- hooks (with the cell index) ---
    engine::Event<int> OnCellHighlighted;
    engine::Event<int> OnCellDimmed;

    // --- state ---
    engine::Ref<engine::LayoutGroup> layoutController;
    engine::Ref<engine::RectTransform> myRT;
    std::vector<engine::Ref<ChainCell>> cells;
    float cellNormalWidth = 0.0f;
    float cellNormalHeight = 0.0f;
    float cellHighlightWidth = 0.0f;
    float cellHighlightHeight = 0.0f;
    bool isHorizontal = true;
    int lastHighlightedCellIndex = -1;

    void HighlightCell(int index);
    void DimCell(int index);
    void SwitchCell(int index);
    void CellAction(int index);
    void DimLastHighlighted();

    void Start() override;

private:
    ChainCell* CellAt(int index) const;
};
