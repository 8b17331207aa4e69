/*
 * Arranges the requirement panels that float over the level so that they do not hide each other.
 * Each frame it measures the visible panels, sorts them by distance to the camera, and then places
 * them from the nearest outward, lifting each above those already placed. A panel that ends up
 * over the HUD or another protected rectangle is faded. While this is enabled it drives the
 * panels' world followers itself, and it gives them back when disabled.
 */
#include "game/ui/RequirementPanelsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/items/InteractableAreaUI.h"
#include "game/ui/HudCounts.h"
#include "kit/utilities/ui/UIFollowWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// The smallest rectangle holding both; `empty` says the first holds nothing yet.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b, bool empty) {
    // The first rectangle may still hold the last frame's result, so it is dropped rather than
    // merged.
    if (empty) return b;
    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.XMax(), b.XMax()),
                                std::max(a.YMax(), b.YMax()));
}

}  // namespace

const engine::TypeInfo& RequirementPanelsLayout::typeInfo =
    engine::Reflect<RequirementPanelsLayout>("RequirementPanelsLayout")
        .Base<engine::Component>()
        .Field("fullSizeDistance", &RequirementPanelsLayout::fullSizeDistance)
        .Field("minimumScale", &RequirementPanelsLayout::minimumScale)
        .Field("gap", &RequirementPanelsLayout::gap)
        .Field("keepClearOf", &RequirementPanelsLayout::keepClearOf)
        .Field("coveredAlpha", &RequirementPanelsLayout::coveredAlpha)
        .Operation("Arrange", &RequirementPanelsLayout::Arrange);

// The panels must be found first, since DriveFollowers walks that list.
void RequirementPanelsLayout::Start() {
    FindPanels();
    DriveFollowers(true);
}

void RequirementPanelsLayout::OnEnable() {
    // The list is empty until Start has filled it, so the first takeover is left to Start; this
    // serves later enablings.
    if (!placed.empty()) DriveFollowers(true);
}

void RequirementPanelsLayout::OnDisable() { DriveFollowers(false); }

void RequirementPanelsLayout::DriveFollowers(bool drive) {
    // While arranging, this places the anchors itself, once a frame instead of twice.
    for (const Panel& panel : placed) {
        if (panel.follow) panel.follow->SetEnabled(!drive);
    }
}

void RequirementPanelsLayout::LateUpdate() { Arrange(); }

// Collects the panels once, inactive ones included, so one that is shown later is already known. A
// panel without a follower or a rectangle cannot be placed and is left out; the fade group is
// optional.
void RequirementPanelsLayout::FindPanels() {
    engine::Runtime& runtime = *GetGameObject()->GetRuntime();
    counts = runtime.FindFirst<HudCounts>(true);
    placed.clear();
    for (InteractableAreaUI* ui : runtime.FindAll<InteractableAreaUI>(true)) {
        engine::Transform* rows = ui->panelUI.Get();
        if (rows == nullptr) continue;
        auto* follow = rows->GetGameObject()->GetComponentInParent<ZUtilities::UIFollowWorld>();
        auto* rect = rows->GetGameObject()->GetComponent<engine::RectTransform>();
        if (follow == nullptr || rect == nullptr) continue;
        Panel panel;
        panel.follow = follow;
        panel.rows = rect;
        panel.fade = rows->GetGameObject()->GetComponent<engine::CanvasGroup>();
        placed.push_back(panel);
    }
    // Sized for every panel, so Arrange can write indices into it without allocating each frame.
    order.assign(placed.size(), 0);
}

// Three stages that must keep their order: all panels are measured before sorting, as sorting
// needs the distances, and the clear rectangles are ready before the first Fade.
void RequirementPanelsLayout::Arrange() {
    const engine::Camera* eye = MainCamera();
    shownCount = 0;
    if (eye == nullptr) return;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Only the first shownCount entries of `order` are valid this frame; those behind them are
        // leftovers.
        if (Measure(placed[i], *eye)) order[shownCount++] = i;
    }
    const auto nearer = [this](std::size_t a, std::size_t b) {
        return placed[a].distance < placed[b].distance;
    };
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shownCount), nearer);
    MeasureClearRects();
    for (std::size_t i = 0; i < shownCount; ++i) {
        Panel& panel = placed[order[i]];
        Lift(panel, i);
        Fade(panel);
    }
}

// Brings one panel up to date and returns whether it takes part this frame. A panel that is
// hidden, has lost its target or has no active row is left out, so it pushes no other panel up.
bool RequirementPanelsLayout::Measure(Panel& panel, const engine::Camera& eye) {
    ZUtilities::UIFollowWorld* follow = panel.follow.Get();
    engine::RectTransform* rows = panel.rows.Get();
    if (follow == nullptr || rows == nullptr || follow->target.Get() == nullptr) return false;
    // The follower is disabled meanwhile, so its step is made here, before the rectangles that
    // depend on it are read.
    follow->Follow();
    if (!rows->GetGameObject()->ActiveInHierarchy()) return false;
    const engine::Vector3 point = follow->target->Position() + follow->offset;
    panel.distance = glm::length(point - eye.GetTransform()->Position());
    // Full size up to fullSizeDistance, then shrinking in proportion: with 10 as that distance, a
    // panel 20 away gets 0.5, or minimumScale if that is larger.
    const float scale =
        panel.distance <= fullSizeDistance ? 1.0f : std::max(minimumScale, fullSizeDistance / panel.distance);
    // Written only when it changes: a still camera moves nothing.
    engine::Transform* holder = rows->GetTransform();
    if (std::abs(holder->LocalScale().x - scale) > 1e-4f) holder->SetLocalScale({scale, scale, 1.0f});
    bool empty = true;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
        engine::GameObject* row = holder->GetChild(i)->GetGameObject();
        auto* rowRect = row->GetComponent<engine::RectTransform>();
        // Hidden rows do not count towards the panel's height.
        if (rowRect == nullptr || !row->ActiveSelf()) continue;
        panel.rect = Union(panel.rect, rowRect->ScreenRect(), empty);
        empty = false;
    }
    // Where the rows stand before any lift.
    panel.rect.y -= rows->AnchoredPosition().y * PixelsPerUnit(*rows);
    return !empty;
}

// Converts between the rows' anchored position, given in the parent's units, and screen pixels.
// Measure multiplies by it to take the previous frame's lift out of the rectangle, without which
// lifts would add up frame after frame; Lift divides by it to write the new one. At a scale of 2,
// a lift of 30 pixels is 15 units.
float RequirementPanelsLayout::PixelsPerUnit(const engine::RectTransform& rows) {
    const engine::Transform* parent = rows.GetTransform()->Parent();
    return parent != nullptr ? parent->LossyScale().y : 1.0f;
}

// Raises the panel until it overlaps none of the `placedBefore` nearer ones, whose rectangles
// already include their own lifts. Only this panel moves, so the nearest stays in place.
void RequirementPanelsLayout::Lift(Panel& panel, std::size_t placedBefore) {
    // Every lift clears one nearer panel for good, so as many passes as there are of them do.
    float lift = 0.0f;
    for (std::size_t pass = 0; pass <= placedBefore; ++pass) {
        bool moved = false;
        // More than one pass can be needed, because a step may push the panel into one that was
        // checked earlier in the same pass.
        for (std::size_t i = 0; i < placedBefore; ++i) {
            const engine::Rect& other = placed[order[i]].rect;
            if (!panel.rect.Overlaps(other)) continue;
            // Puts the lower edge `gap` above the other's top: for a panel at y 100, a top of 150
            // and a gap of 8, the step is 58 and y becomes 158.
            const float step = other.YMax() + gap - panel.rect.y;
            panel.rect.y += step;
            lift += step;
            moved = true;
        }
        if (!moved) break;
    }
    engine::RectTransform* rows = panel.rows.Get();
    const float pixelsPerUnit = PixelsPerUnit(*rows);
    // A parent scaled to zero would divide by zero; such a panel gets no lift.
    const float offset = pixelsPerUnit > 0.0f ? lift / pixelsPerUnit : 0.0f;
    const engine::Vector2 now = rows->AnchoredPosition();
    // Written only on a real change, and x is brought back to 0 because lifts are vertical.
    if (now.x != 0.0f || std::abs(now.y - offset) > 1e-3f) rows->SetAnchoredPosition({0.0f, offset});
}

// Must run after Lift, because the test uses the panel's final rectangle. Full alpha is written
// back as soon as nothing is covered.
void RequirementPanelsLayout::Fade(Panel& panel) const {
    if (engine::CanvasGroup* group = panel.fade.Get())
        group->alpha = Covers(panel.rect) ? coveredAlpha : 1.0f;
}

// Measured anew each frame from the listed rectangles and the HUD's slots, skipping inactive ones
// so that a hidden element fades nothing. Without a HUD the listed ones still count.
void RequirementPanelsLayout::MeasureClearRects() {
    clearRects.clear();
    for (const engine::Ref<engine::RectTransform>& clear : keepClearOf) {
        if (clear && clear->GetGameObject()->ActiveInHierarchy()) clearRects.push_back(clear->ScreenRect());
    }
    const HudCounts* hud = counts.Get();
    if (hud == nullptr) return;
    for (const auto& slot : hud->Slots()) {
        auto* slotRect = slot ? slot->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (slotRect != nullptr && slot->GetGameObject()->ActiveInHierarchy())
            clearRects.push_back(slotRect->ScreenRect());
    }
}

bool RequirementPanelsLayout::Covers(const engine::Rect& rect) const {
    return std::any_of(clearRects.begin(), clearRects.end(),
                       [&rect](const engine::Rect& clear) { return rect.Overlaps(clear); });
}

// Keeps the camera found last and looks again only when it is gone or switched off. The result can
// be null, and Arrange then leaves the panels as they are.
const engine::Camera* RequirementPanelsLayout::MainCamera() {
    if (!camera || !camera->IsActiveAndEnabled())
        camera = engine::Camera::Main(*GetGameObject()->GetRuntime());
    return camera.Get();
}
