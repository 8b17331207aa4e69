#pragma once

#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"
#include "ui/visibility/VisibilityAnimation.h"
#include "ui/visibility/ZUIElementBase.h"

#include <cstdint>

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

// A UI panel that shows and hides itself: it fades its CanvasGroup (added at Awake if missing),
// scales its Transform and slides its anchored position. While hidden or hiding it takes no
// touches; showing gives them back at once.
class UIElement : public ZUIElementBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // The state it takes, without animating, at Awake.
    bool startVisible = true;
    // Deactivates the object when a hide ends (and activates it when a show starts).
    bool deactivateWhenHidden = false;
    VisibilityAnimation showAnimation;
    VisibilityAnimation hideAnimation;
    // Animates in real time, so that it shows and hides while the game is paused (a menu).
    bool useUnscaledTime = false;

    void ChangeVisibility(bool visible) override;
    void ChangeVisibilityImmediate(bool visible) override;
    float GetAllShowingTime() const override { return showAnimation.TotalTime(); }
    float GetAllHidingTime() const override { return hideAnimation.TotalTime(); }

    void Awake() override { SetUp(); }

private:
    struct Pose {
        float alpha = 1.0f;
        engine::Vector3 scale{1.0f};
        engine::Vector2 position{0.0f};
    };

    // Finds the parts it animates and remembers the shown pose, then takes the start state; once.
    void SetUp();
    Pose CurrentPose() const;
    Pose ShownPose() const;
    // The hidden end of `animation`; channels it does not animate keep their value in `current`.
    Pose HiddenPose(const VisibilityAnimation& animation, const Pose& current) const;
    void Apply(const Pose& pose);
    // The pose `elapsed` seconds into `animation` from `from` to `to`.
    void ApplyAt(const VisibilityAnimation& animation, const Pose& from, const Pose& to, float elapsed,
                 bool showing);
    void SetTakesTouches(bool takes);
    void Finish(bool visible);

    // A copy finds its own group and shown pose when it wakes.
    struct Running {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::Ref<engine::RectTransform> rectTransform;
        engine::RoutineHandle visibilityEnum;
        engine::Vector3 shownScale{1.0f};
        engine::Vector2 shownPosition{0.0f};
        bool setUp = false;
        // Fully hidden, not on the way there: a show then starts from its own hidden end.
        bool hiddenAtRest = false;
        // Counts requests, so that one made from a hook of another wins.
        std::uint32_t requestCount = 0;
    };
    engine::NotCopied<Running> running_;
};
