#pragma once

#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/visibility/ZUIElementBase.h"

#include <cstdint>
#include <vector>

// Shows and hides several elements together (a UIElement on the group's own object among them,
// for a panel that animates as a whole). Its shown and hidden hooks fire when the last of the
// elements it changed reports its end, or when the longest of their animations has run out,
// whichever comes first. An element that deactivates the group's object when hidden stops the
// group's own timer, so the elements' end hooks are what the group follows.
class UIElementsGroup : public ZUIElementBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::vector<engine::Ref<ZUIElementBase>> elements;

    void ChangeVisibility(bool visible) override;
    void ChangeVisibilityImmediate(bool visible) override;
    float GetAllShowingTime() const override;
    float GetAllHidingTime() const override;

    // The elements have taken their start states by now: shown if any of them is, unless it was
    // asked for a state already.
    void Start() override;

private:
    // An element the running request changed and still waits for, with its end-hook listener.
    struct Waiting {
        engine::Ref<ZUIElementBase> element;
        engine::ListenerToken token;
    };

    bool AllElementsAre(bool visible) const;
    void WaitFor(ZUIElementBase& element, bool visible, std::uint32_t request);
    void ElementFinished(const ZUIElementBase* element, std::uint32_t request);
    // Whether nothing it waits for can still report: reported, destroyed, or on an inactive object
    // (which runs no routines, so its animation has stopped for good).
    bool NothingLeftToWaitFor();
    void StopWaiting();
    void Finish(bool visible);

    // A copy waits for nothing: the listeners it would wait with are the original's.
    struct Running {
        std::vector<Waiting> waiting;
        // While it hands a request to its elements: one that ends at once must not end the group's.
        bool dispatching = false;
        engine::RoutineHandle visibilityEnum;
        // Counts requests, so that one made from a hook of another wins.
        std::uint32_t requestCount = 0;
    };
    engine::NotCopied<Running> running_;
};
