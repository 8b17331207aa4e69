#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
class Button;
}
class HighlighterCellChain;
class UIElementsGroup;

// A panel that opens and closes with one cell of a highlight chain: highlighting the cell opens
// it, dimming the cell closes it. Open() and Close() go through the chain.
class NavigationPanel : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<UIElementsGroup> myUIEG;
    engine::Ref<HighlighterCellChain> cellChain;
    int myPanelCellIndex = 0;
    // Optional: closes the panel.
    engine::Ref<engine::Button> closeButton;

    bool IsOpened() const { return isOpened; }
    // Sets the flag and tells OnPanelShow or OnPanelHide, without showing or hiding anything.
    void SetIsOpened(bool opened);

    void Open();
    void Close();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Told after the panel opened or closed; nothing here.
    virtual void OnPanelShow() {}
    virtual void OnPanelHide() {}

private:
    void CellHighlighted(int cellIndex);
    void CellDimmed(int cellIndex);

    bool isOpened = false;
};
