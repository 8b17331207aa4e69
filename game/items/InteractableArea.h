#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/items/InteractableAreaInfoEvent.h"
#include "kit/utilities/easing/EasingType.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// A marked patch of ground that reacts when a collider on one of its layers steps into its
// trigger volume (in the game, the leader): the marking grows and takes the inside colour while
// somebody stands in it, and listeners hear who came and went. Switched off, it shrinks away with
// its floating display and stops telling who comes and goes, though it still notes who is inside.
//
// Resource areas derive from it: they override Start (running this one first) and listen to the
// enter and leave hooks; they feed the requirement display through the three info hooks.
class InteractableArea : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // One bit per layer; 8 is layer 3 alone.
    std::uint32_t layerMask = 8u;
    // The ground marking that is scaled.
    engine::Ref<engine::Transform> standingArea;
    // The markings that are coloured; the first one's colour is where a colour change starts.
    std::vector<engine::Ref<engine::SpriteRenderer>> standingAreaSRs;
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color insideColor{1.0f, 0.92f, 0.016f, 1.0f};
    // Floating display, at its designed scale while the area is on.
    engine::Ref<engine::Transform> hud;
    // Seconds of the enter and switch-on animations.
    float enterAnimationDuration = 0.75f;
    ZUtilities::EasingType enterAnimationEasingType;
    // Marking scale while somebody is inside.
    engine::Vector3 enterAnimationScale{1.1f, 1.0f, 1.1f};
    // Seconds of the leave and switch-off animations.
    float exitAnimationDuration = 0.2f;
    ZUtilities::EasingType exitAnimationEasingType;

    // --- hooks ---

    // The object of a collider that came in or went out, while the area is on.
    engine::Event<engine::GameObject*> OnAreaEntered;
    engine::Event<engine::GameObject*> OnAreaLeft;
    // Raised by derived areas: build (or rebuild) the requirement rows, mark the fulfilled ones,
    // undo the marks.
    InteractableAreaInfoEvent UpdateVisuals;
    InteractableAreaInfoEvent UpdateVisualIndicators;
    InteractableAreaInfoEvent RevertVisualIndicators;

    InteractableArea();

    // The area's start-up: remembers the display's designed scale. Derived areas run it first.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Switch on and off, at once or animated; nothing when already in that state.
    void Activate(bool immediate);
    void Deactivate(bool immediate);
    // Replace a colour, and show it at once when it is the one that applies now.
    void ChangeNormalColor(const engine::Color& color);
    void ChangeInsideColor(const engine::Color& color);
    // Shrinks the marking away without switching the area off.
    void HideStandingArea();
    // Starts the inside or the outside look.
    void AnimateStandingArea(bool inside, bool animateScale, bool animateColor);

    // The scale of `scaled` (the marking or the display) and the markings' colour, eased from
    // where they are to `end` over `duration` seconds of game time.
    engine::Routine AnimatingScale(engine::Ref<engine::Transform> scaled, float duration, engine::Vector3 end,
                                   ZUtilities::EasingType easing);
    engine::Routine AnimatingStandingAreaColor(float duration, engine::Color end,
                                               ZUtilities::EasingType easing);

    bool IsActive() const { return isActive; }
    // Whether a live collider on the area's layers is inside.
    bool HasCollidersInside() const;
    engine::Vector3 HudNormalScale() const { return hudNormalScale; }

private:
    bool Counts(const engine::Collider& other) const;
    // Ends the marking's and the display's scale animations where they are.
    void StopScaling();
    void StartScale(float duration, const engine::Vector3& end, const ZUtilities::EasingType& easing);
    void StartColor(float duration, const engine::Color& end, const ZUtilities::EasingType& easing);
    void StartHud(float duration, const engine::Vector3& end, const ZUtilities::EasingType& easing);
    // Routines cannot run on an inactive object; there the end state is applied at once.
    bool CanAnimate() const;
    void ApplyColor(const engine::Color& color);

    // --- state ---
    bool isActive = true;
    engine::Vector3 hudNormalScale{1.0f};
    std::vector<engine::Ref<engine::Collider>> collidersInside;
    engine::RoutineHandle animatingStandingAreaScale;
    engine::RoutineHandle animatingStandingAreaColor;
    engine::RoutineHandle animatingHud;
};
