#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/visibility/ZUIElementBase.h"

#include <cstdint>
#include <vector>

// Shows and hides several elements together (a UIElement on the group's own object among them,
// for a panel that animates as a whole). Its shown and hidden hooks fire when the longest of its
// elements' animations ends.
class UIElementsGroup : public ZUIElementBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::vector<engine::Ref<ZUIElementBase>> elements;

    UIElementsGroup() = default;
    UIElementsGroup(const UIElementsGroup& other);

    void ChangeVisibility(bool visible) override;
    void ChangeVisibilityImmediate(bool visible) override;
    float GetAllShowingTime() const override;
    float GetAllHidingTime() const override;

    // The elements have taken their start states by now: shown if any of them is, unless it was
    // asked for a state already.
    void Start() override;

private:
    bool AllElementsAre(bool visible) const;
    void Finish(bool visible);

    engine::RoutineHandle visibilityEnum;
    // Counts requests, so that one made from a hook of another wins.
    std::uint32_t requestCount = 0;
};
