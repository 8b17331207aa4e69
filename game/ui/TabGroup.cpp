/*
 * Start brings the panels and buttons into line with the starting index and hooks the buttons up.
 * From then on a click goes through OpenTab to Switch, which the public ways of opening share;
 * they differ only in whether panels change through ChangeVisibility or its immediate form. Switch
 * relies on activeTabIndex to know which tab to close and which request to ignore.
 */
#include "game/ui/TabGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "ui/visibility/ZUIElementBase.h"

const engine::TypeInfo& TabGroup::Tab::typeInfo =
    engine::Reflect<Tab>("TabGroup.Tab").Field("tabUIE", &Tab::tabUIE).Field("tabButton", &Tab::tabButton);

const engine::TypeInfo& TabGroup::typeInfo = engine::Reflect<TabGroup>("TabGroup")
                                                 .Base<engine::Component>()
                                                 .Field("tabs", &TabGroup::tabs)
                                                 .Field("defaultTabIndex", &TabGroup::defaultTabIndex)
                                                 .Hook("OnTabOpened", &TabGroup::OnTabOpened)
                                                 .Hook("OnTabClosed", &TabGroup::OnTabClosed)
                                                 .Operation("OpenTab", &TabGroup::OpenTab)
                                                 .Operation("OpenTabImmediate", &TabGroup::OpenTabImmediate);

void TabGroup::Start() {
    // An index past the end matches no tab, so every panel starts hidden and every button can be
    // pressed.
    if (defaultTabIndex >= 0) activeTabIndex = defaultTabIndex;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool active = static_cast<int>(i) == activeTabIndex;
        Tab& tab = tabs[i];
        if (tab.tabUIE) tab.tabUIE->ChangeVisibilityImmediate(active);
        if (!tab.tabButton) continue;
        tab.tabButton->SetInteractable(!active);
        // Each listener captures its own copy of the index, since the loop counter moves on.
        const int index = static_cast<int>(i);
        tab.tabButton->OnClick.AddListener(this, [this, index] { OpenTab(index); });
    }
}

TabGroup::Tab* TabGroup::TabAt(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
    return &tabs[static_cast<std::size_t>(index)];
}

void TabGroup::OpenTab(int tabIndex) { Switch(tabIndex, false); }

void TabGroup::OpenTabImmediate(int tabIndex) { Switch(tabIndex, true); }

// Going from tab 0 to 2 hides panel 0, frees its button, invokes OnTabClosed(0), then shows panel
// 2, locks its button and invokes OnTabOpened(2). An unknown index returns before anything
// changes.
void TabGroup::Switch(int tabIndex, bool immediate) {
    if (tabIndex == activeTabIndex) return;
    Tab* next = TabAt(tabIndex);
    if (next == nullptr) {
        engine::Log::Error("TabGroup on '" + GetGameObject()->Name() + "' has no tab " +
                           std::to_string(tabIndex) + ".");
        return;
    }
    const int previous = activeTabIndex;
    // Null when the starting index was out of range; there is then no panel to hide.
    if (Tab* old = TabAt(previous)) {
        if (old->tabUIE) {
            if (immediate) {
                old->tabUIE->ChangeVisibilityImmediate(false);
            } else {
                old->tabUIE->ChangeVisibility(false);
            }
        }
        if (old->tabButton) old->tabButton->SetInteractable(true);
    }
    OnTabClosed.Invoke(previous);
    if (next->tabUIE) {
        if (immediate) {
            next->tabUIE->ChangeVisibilityImmediate(true);
        } else {
            next->tabUIE->ChangeVisibility(true);
        }
    }
    if (next->tabButton) next->tabButton->SetInteractable(false);
    OnTabOpened.Invoke(tabIndex);
    activeTabIndex = tabIndex;
}
