#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

// A UI panel that shows and hides with a configured animation: a single element (UIElement) or
// a group of them (UIElementsGroup). The rest of the game uses only what is declared here.
class ZUIElementBase : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Starts the show or the hide animation; asking for the state it is already in does nothing.
    virtual void ChangeVisibility(bool visible) = 0;
    // Jumps to the shown or hidden state without animating.
    virtual void ChangeVisibilityImmediate(bool visible) = 0;
    // Seconds a full show or hide takes, delays included.
    virtual float GetAllShowingTime() const = 0;
    virtual float GetAllHidingTime() const = 0;

    // Whether it is shown (or being shown).
    bool Visible = false;

    engine::Event<> OnShowStarted;
    engine::Event<> OnShown;
    engine::Event<> OnHideStarted;
    engine::Event<> OnHidden;
};
