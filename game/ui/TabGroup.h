#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

namespace engine {
class Button;
}
class ZUIElementBase;

// Tabs that show one panel at a time: each tab's button opens its panel and closes the one that
// was open. The open tab's button cannot be pressed.
class TabGroup : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    struct Tab {
        static const engine::TypeInfo& typeInfo;
        engine::Ref<ZUIElementBase> tabUIE;
        engine::Ref<engine::Button> tabButton;
    };

    // --- settings ---
    std::vector<Tab> tabs;
    // Open at start; below 0 the first tab is.
    int defaultTabIndex = 0;

    // --- hooks (with the tab index) ---
    engine::Event<int> OnTabOpened;
    engine::Event<int> OnTabClosed;

    int ActiveTabIndex() const { return activeTabIndex; }

    void OpenTab(int tabIndex);
    void OpenTabImmediate(int tabIndex);

    void Start() override;

private:
    void Switch(int tabIndex, bool immediate);
    Tab* TabAt(int index);

    int activeTabIndex = 0;
};
