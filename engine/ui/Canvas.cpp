/*
 * Works out how each canvas sits on the screen and in which order it draws. Enabled canvases
 * register in a shared list and link themselves to their RectTransform; disabling undoes both.
 * Scale and order are not cached but found on each call by climbing the Transform parents, so they
 * follow reparenting and enabling at once. DriveRootRect turns the screen size and scale factor
 * into the rectangle and Transform of a root canvas, writing RectTransform's private fields
 * directly.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/ComponentWalk.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& Canvas::typeInfo = Reflect<Canvas>("Canvas")
                                       .Base<Component>()
                                       .Field("sortingOrder", &Canvas::sortingOrder)
                                       .Field("overrideSorting", &Canvas::overrideSorting)
                                       .Field("referenceResolution", &Canvas::referenceResolution)
                                       .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);

namespace {

std::vector<Canvas*>& LiveCanvasList() {
    static std::vector<Canvas*> live;
    return live;
}

// Empties the list in place; the vector itself lives on, so references handed out by LiveCanvases
// stay valid.
const StaticReset liveCanvasesReset{[] { LiveCanvasList().clear(); }};

Vector2 ScreenSize() {
    return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

}  // namespace

float Canvas::ComputeScaleFactor(const Vector2& screenSize, const Vector2& referenceResolution,
                                 float matchWidthOrHeight) {
    // Written as a negated comparison so that a NaN side is caught as well as zero and negative
    // ones.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Matching exactly one side skips the blend, so 540 / 1080 is exactly 0.5.
    if (match == 0.0f) return screenSize.x / referenceResolution.x;
    if (match == 1.0f) return screenSize.y / referenceResolution.y;
    // Blending the logarithms makes doubling and halving cancel out: with a width ratio of 2 and a
    // height ratio of 0.5, a match of 0.5 gives 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas* Canvas::ParentCanvas() const {
    const Transform* t = GetTransform();
    // Starts at the parent, so a canvas never finds itself. Disabled canvases on the way are
    // passed over, which makes a canvas below a disabled one a root if no live one follows.
    for (const Transform* p = t ? t->Parent() : nullptr; p != nullptr; p = p->Parent()) {
        if (Canvas* c = FirstLiveComponent<Canvas>(*p->GetGameObject())) return c;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* up = root->ParentCanvas()) root = up;
    return root;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return ComputeScaleFactor(ScreenSize(), root->referenceResolution, root->matchWidthOrHeight);
}

// Climbs until a canvas overrides or has no parent. Under a root of order 5, a nested canvas with
// sortingOrder 9 draws at 5, and at 9 once overrideSorting is set.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

Vector2 Canvas::PixelSize() const {
    if (IsRootCanvas()) return ScreenSize();
    RectTransform* rect = GetRectTransform();
    return rect ? rect->ScreenRect().Size() : Vector2(0.0f);
}

RectTransform* Canvas::GetRectTransform() const {
    return GetGameObject() ? FirstComponent<RectTransform>(*GetGameObject()) : nullptr;
}

// This is the list itself, not a copy: enabling or disabling a canvas while looping over it can
// invalidate the loop's iterators.
const std::vector<Canvas*>& Canvas::LiveCanvases() { return LiveCanvasList(); }

void Canvas::Awake() { RectTransform::Require(*GetGameObject()); }

void Canvas::OnEnable() {
    LiveCanvasList().push_back(this);
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    rect->canvas_ = this;
    // Placed at once, so code run before the first frame already finds the screen's layout.
    rect->Refresh();
}

void Canvas::OnDisable() {
    std::erase(LiveCanvasList(), this);
    RectTransform* rect = GetRectTransform();
    // Another canvas on the same object may have taken the link since; it must keep it.
    if (rect != nullptr && rect->canvas_ == this) rect->canvas_ = nullptr;
}

void Canvas::DriveRootRect(RectTransform& rect) const {
    const Vector2 screen = ScreenSize();
    const float scale = ScaleFactor();
    rect.anchorMin_ = Vector2(0.0f);
    rect.anchorMax_ = Vector2(0.0f);
    rect.pivot_ = Vector2(0.5f);
    // In canvas units: a 540 x 960 screen with the default reference of 1080 x 1920 has scale 0.5,
    // so the rectangle is 1080 x 1920 and its centre lies at pixel (270, 480).
    rect.sizeDelta_ = screen / scale;
    Transform* t = rect.GetTransform();
    const Vector3 centre(screen * 0.5f, 0.0f);
    if (t->Position() != centre) t->SetPosition(centre);
    if (t->LocalScale() != Vector3(scale, scale, 1.0f)) t->SetLocalScale(Vector3(scale, scale, 1.0f));
    // Upright on the screen even under a turned object: a panel kept over the area of a block
    // turned round read from right to left.
    const Quaternion upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (t->Parent() == nullptr) {
        if (t->LocalRotation() != upright) t->SetLocalRotation(upright);
    } else if (t->Rotation() != upright) {
        t->SetRotation(upright);
    }
    // Read back only after the Transform is set: under a parent the local position can differ from
    // the screen centre.
    rect.anchoredPosition_ = Vector2(t->LocalPosition());
    rect.rect_ = rect.ComputeLocalRect(Rect{});
    rect.underCanvas_ = true;
    rect.MarkSynced();
}

}  // namespace engine
