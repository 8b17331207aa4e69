/*
 * Opens and closes a panel in answer to a highlight chain's events. Open and Close only ask the
 * chain to highlight or dim this panel's cell; the visibility, the flag and the hooks change in
 * the handlers when the chain reports it. Listeners are attached while the component is enabled,
 * so a disabled panel does not follow the chain.
 */
#include "game/ui/NavigationPanel.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/tutorial/HighlighterCellChain.h"
#include "ui/visibility/UIElementsGroup.h"

const engine::TypeInfo& NavigationPanel::typeInfo =
    engine::Reflect<NavigationPanel>("NavigationPanel")
        .Base<engine::Component>()
        .Field("myUIEG", &NavigationPanel::myUIEG)
        .Field("cellChain", &NavigationPanel::cellChain)
        .Field("myPanelCellIndex", &NavigationPanel::myPanelCellIndex)
        .Field("closeButton", &NavigationPanel::closeButton)
        .Operation("Open", &NavigationPanel::Open)
        .Operation("Close", &NavigationPanel::Close);

void NavigationPanel::OnEnable() {
    if (cellChain) {
        cellChain->OnCellHighlighted.AddListener(this, &NavigationPanel::CellHighlighted);
        cellChain->OnCellDimmed.AddListener(this, &NavigationPanel::CellDimmed);
    }
    if (closeButton) closeButton->OnClick.AddListener(this, &NavigationPanel::Close);
}

// Mirrors OnEnable one for one; a listener left behind would be added a second time at the next
// enabling.
void NavigationPanel::OnDisable() {
    if (cellChain) {
        cellChain->OnCellHighlighted.RemoveListener(this, &NavigationPanel::CellHighlighted);
        cellChain->OnCellDimmed.RemoveListener(this, &NavigationPanel::CellDimmed);
    }
    if (closeButton) closeButton->OnClick.RemoveListener(this, &NavigationPanel::Close);
}

void NavigationPanel::CellHighlighted(int cellIndex) {
    // The chain reports all its cells here, and a repeated highlight must not run OnPanelShow
    // again.
    if (isOpened || cellIndex != myPanelCellIndex) return;
    if (myUIEG) myUIEG->ChangeVisibility(true);
    // Set before the hook, so an override that asks IsOpened gets true.
    isOpened = true;
    OnPanelShow();
}

void NavigationPanel::CellDimmed(int cellIndex) {
    if (!isOpened || cellIndex != myPanelCellIndex) return;
    if (myUIEG) myUIEG->ChangeVisibility(false);
    isOpened = false;
    OnPanelHide();
}

// Unlike the handlers it has no guard: the hook runs even when the flag already had that value.
void NavigationPanel::SetIsOpened(bool opened) {
    isOpened = opened;
    if (opened) {
        OnPanelShow();
    } else {
        OnPanelHide();
    }
}

void NavigationPanel::Open() {
    if (cellChain) cellChain->HighlightCell(myPanelCellIndex);
}

void NavigationPanel::Close() {
    if (cellChain) cellChain->DimCell(myPanelCellIndex);
}
