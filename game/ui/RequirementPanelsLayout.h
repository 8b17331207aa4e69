#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"

#include <vector>

class HudCounts;
class InteractableAreaUI;

namespace engine {
class Camera;
class CanvasGroup;
class Transform;
}  // namespace engine

namespace ZUtilities {
class UIFollowWorld;
}  // namespace ZUtilities

// Keeps the requirement panels over the areas readable however far the camera stands: a panel
// shrinks with its distance from the camera (down to `minimumScale`, so the opening overview
// shows every panel small), and a panel that would cover a nearer one is lifted just clear of
// it, so none hides another's rows. A panel over the HUD's own counts or `keepClearOf` fades to
// `coveredAlpha` rather than hide them. Runs after everything has moved each frame and places
// the panels itself, so the order of late updates does not matter.
class RequirementPanelsLayout : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    // Metres from the camera within which a panel shows at its full size; beyond, it shrinks
    // in proportion.
    float fullSizeDistance = 18.0f;
    float minimumScale = 0.4f;
    // Screen pixels left between two panels one above the other.
    float gap = 4.0f;
    // UI kept visible: the HUD's counts always, and these.
    std::vector<engine::Ref<engine::RectTransform>> keepClearOf;
    float coveredAlpha = 0.3f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Lays the panels out now (LateUpdate does it every frame).
    void Arrange();

    // The screen rectangle of every panel shown as last arranged, in no order.
    std::size_t ShownCount() const { return shownCount; }
    const engine::Rect& ShownRect(std::size_t index) const { return placed[order[index]].rect; }

private:
    struct Panel {
        engine::Ref<ZUtilities::UIFollowWorld> follow;
        engine::Ref<engine::RectTransform> rows;
        engine::Ref<engine::CanvasGroup> fade;
        float distance = 0.0f;
        engine::Rect rect{};
        bool shown = false;
    };

    void FindPanels();
    // Takes over placing the panels' anchors from their own followers, or hands it back.
    void DriveFollowers(bool drive);
    bool Measure(Panel& panel, const engine::Camera& camera);
    void Lift(Panel& panel, std::size_t placedBefore);
    // Screen pixels to one unit of the rows' own offsets.
    static float PixelsPerUnit(const engine::RectTransform& rows);
    void Fade(Panel& panel) const;
    // The screen rectangles kept clear this frame: the HUD's counts and keepClearOf.
    void MeasureClearRects();
    bool Covers(const engine::Rect& rect) const;
    const engine::Camera* MainCamera();

    // --- state ---
    std::vector<Panel> placed;
    // Indices into `placed`: shown panels first, nearest first.
    std::vector<std::size_t> order;
    std::size_t shownCount = 0;
    // Kept from frame to frame so that measuring them allocates nothing once they are all there.
    std::vector<engine::Rect> clearRects;
    engine::Ref<HudCounts> counts;
    engine::Ref<engine::Camera> camera;
};
