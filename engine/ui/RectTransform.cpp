/*
 * Turns anchors, pivot, anchored position and size delta into a local position on the Transform
 * and a rectangle around the pivot, cached in rect_. Refresh resolves the chain of parent
 * rectangles from the top down to this one, and public queries run it before reading the cache.
 * Moves made directly on the Transform are found by comparing it with the position recorded at the
 * last resolve, and are folded into the anchored position. Setters go through Edit, which resolves
 * before and after the change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentWalk.h"

#include <algorithm>
#include <vector>

namespace engine {

const TypeInfo& RectTransform::typeInfo = Reflect<RectTransform>("RectTransform")
                                              .Base<Component>()
                                              .Field("anchorMin", &RectTransform::anchorMin_)
                                              .Field("anchorMax", &RectTransform::anchorMax_)
                                              .Field("pivot", &RectTransform::pivot_)
                                              .Field("anchoredPosition", &RectTransform::anchoredPosition_)
                                              .Field("sizeDelta", &RectTransform::sizeDelta_);

namespace {

Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.y); }

}  // namespace

// The copy starts out synced to the source's Transform, so a different position or parent it has
// by its first resolve is noticed. canvas_ is not copied.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      rect_(other.rect_) {
    const Transform* t = other.GetTransform();
    if (t == nullptr) return;
    synced_ = true;
    syncedLocal_ = Flat(t->LocalPosition());
    // Copied as a reference, so that inside Instantiate a parent within the copied tree maps to
    // its copy and only the copy's root sees a new parent.
    const Ref<Transform> parent(t->Parent());
    syncedParent_ = parent;
}

RectTransform* RectTransform::Require(GameObject& object) {
    if (auto* existing = FirstComponent<RectTransform>(object)) return existing;
    return object.AddComponent<RectTransform>();
}

// Only the direct parent counts: a plain Transform in between ends the chain, and the rectangle is
// then resolved against an empty one.
RectTransform* RectTransform::ParentRect() const {
    const Transform* t = GetTransform();
    const Transform* parent = t ? t->Parent() : nullptr;
    return parent ? FirstComponent<RectTransform>(*parent->GetGameObject()) : nullptr;
}

void RectTransform::Refresh() {
    // The parents first, from the root down, without building a list: labels kept over the world
    // query their rectangles many times a frame.
    struct Chain {
        static bool Resolve(RectTransform& rect) {
            RectTransform* parent = rect.ParentRect();
            // The parent must be resolved before its rect_ is read on the next line.
            const bool underCanvas = parent != nullptr && Resolve(*parent);
            return rect.ResolveWith(parent != nullptr ? parent->rect_ : Rect{}, underCanvas);
        }
    };
    Chain::Resolve(*this);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The point that anchoredPosition is measured from. For a parent from (-100, -50) with size
    // (200, 100), anchors 0 to 1 and pivot 0.5 give (0, 0); both anchors at 1 give (100, 50).
    return parentRect.Min() + parentRect.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::ComputeLocalRect(const Rect& parentRect) const {
    // Parent width 200, anchors 0 to 1 and a size delta of -20 give width 180, from -90 to 90 with
    // pivot 0.5. When the anchors meet, the size delta is the size.
    const Vector2 size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect::FromPositionSize(-pivot_ * size, size);
}

// Has to follow any write to the local position, or the next resolve would take that write for an
// outside move. The Transform must exist.
void RectTransform::MarkSynced() {
    const Transform* t = GetTransform();
    synced_ = true;
    syncedLocal_ = Flat(t->LocalPosition());
    syncedParent_ = t->Parent();
}

bool RectTransform::ResolveWith(const Rect& parentRect, bool underCanvas) {
    Transform* t = GetTransform();
    if (t == nullptr) return underCanvas;
    // Only a canvas with no canvas above it drives its rectangle; a nested one is resolved like
    // any other child.
    if (Canvas* canvas = canvas_.Get(); canvas != nullptr && !underCanvas) {
        canvas->DriveRootRect(*this);
        return true;
    }

    const Vector3 local = t->LocalPosition();
    // Before the first sync there is nothing to compare with, so the anchored position wins over
    // whatever the Transform holds.
    if (synced_) {
        const Vector2 moved = Flat(local) - syncedLocal_;
        const bool moveSeen = moved.x != 0.0f || moved.y != 0.0f;
        // When the local position is unchanged, the anchored position is kept and applied to the
        // new parent.
        if (!(syncedParent_ == t->Parent())) {
            // Re-parented: a changed local position means the world position was kept.
            if (moveSeen) anchoredPosition_ = Flat(local) - AnchorReference(parentRect);
        } else {
            // Moving the Transform 5 to the right turns an anchored x of 10 into 15. Only the
            // shift is added, so a parent resized in the meantime still moves the child through
            // its anchors.
            anchoredPosition_ += moved;
        }
    }
    const Vector2 placed = AnchorReference(parentRect) + anchoredPosition_;
    // Writes only on a real difference, and keeps z, which the layout does not control.
    if (placed.x != local.x || placed.y != local.y) t->SetLocalPosition(Vector3(placed, local.z));
    MarkSynced();
    rect_ = ComputeLocalRect(parentRect);
    underCanvas_ = underCanvas || canvas_.Get() != nullptr;
    return underCanvas_;
}

// Relies on rect_ being resolved already and passes it straight down, so the ancestors are not
// walked again for each child. A child without a RectTransform ends the descent on its branch.
void RectTransform::RefreshChildren() {
    const Transform* t = GetTransform();
    if (t == nullptr) return;
    for (const Transform* child : t->Children()) {
        RectTransform* rect = FirstComponent<RectTransform>(*child->GetGameObject());
        if (rect == nullptr) continue;
        rect->ResolveWith(rect_, underCanvas_);
        rect->RefreshChildren();
    }
}

// The first Refresh absorbs a pending move of the Transform; otherwise the second would add it on
// top of a newly set position. Moving alone leaves rect_ as it was, so the children need resolving
// only when the rectangle may change.
template <class Change>
void RectTransform::Edit(bool sizeMayChange, const Change& change) {
    Refresh();
    change();
    Refresh();
    if (sizeMayChange) RefreshChildren();
}

Vector2 RectTransform::AnchoredPosition() {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    Edit(true, [&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    Edit(true, [&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Edit(true, [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    // The anchored position is kept, so the rectangle shifts: with the anchors together and width
    // 100, going from pivot x 0 to 1 moves it 100 to the left.
    Edit(true, [&] { pivot_ = pivot; });
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    Edit(false, [&] { anchoredPosition_ = position; });
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    Edit(true, [&] { sizeDelta_ = size; });
}

Rect RectTransform::LocalRect() {
    Refresh();
    return rect_;
}

Vector2 RectTransform::ParentSize() {
    // Resolves the parent as well, so its rect_ can be read directly below.
    Refresh();
    RectTransform* parent = ParentRect();
    return parent ? parent->rect_.Size() : Vector2(0.0f);
}

Vector3 RectTransform::Position() {
    Refresh();
    const Transform* t = GetTransform();
    return t ? t->Position() : Vector3(0.0f);
}

void RectTransform::SetPosition(const Vector3& world) {
    Transform* t = GetTransform();
    if (t == nullptr) return;
    // Puts the parents in place before the world position is converted, and leaves this move as
    // the only one for the second Refresh to absorb.
    Refresh();
    t->SetPosition(world);
    Refresh();
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    Refresh();
    const Transform* t = GetTransform();
    const Rect r = rect_;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> corners = {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.YMax(), 0.0f),
                                      Vector3(r.XMax(), r.YMax(), 0.0f), Vector3(r.XMax(), r.y, 0.0f)};
    if (t == nullptr) return corners;
    for (Vector3& c : corners) c = t->TransformPoint(c);
    return corners;
}

Rect RectTransform::ScreenRect() {
    const std::array<Vector3, 4> corners = WorldCorners();
    Vector2 lo = Flat(corners[0]), hi = lo;
    for (const Vector3& c : corners) {
        // A rotated rectangle yields the upright box around its corners. World x and y are taken
        // as screen coordinates.
        lo = glm::min(lo, Flat(c));
        hi = glm::max(hi, Flat(c));
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) {
    Refresh();
    return ScreenToLocalNow(screenPoint);
}

Vector2 RectTransform::ScreenToLocalNow(const Vector2& screenPoint) const {
    const Transform* t = GetTransform();
    if (t == nullptr) return screenPoint;
    // The object's own z puts the screen point at its depth before the conversion to local space.
    return Flat(t->InverseTransformPoint(Vector3(screenPoint, t->Position().z)));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) {
    Refresh();
    return ContainsNow(screenPoint);
}

// Uses rect_ as it stands, so the rectangle must have been resolved beforehand.
bool RectTransform::ContainsNow(const Vector2& screenPoint) const {
    return rect_.Contains(ScreenToLocalNow(screenPoint));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentSize();
    // For parent width 200, anchors 0.25 to 0.75 and size 150, the anchors span 100 and the size
    // delta becomes 50.
    Edit(true, [&] { sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Edit(true, [&] {
        // Both anchors go to the same edge, so the size no longer depends on the parent's. The
        // other axis is untouched.
        anchorMin_[i] = anchor;
        anchorMax_[i] = anchor;
        sizeDelta_[i] = size;
        // The position refers to the pivot, not the edge: inset 10, size 100 and pivot 0.5 give 60
        // from the left edge and -60 from the right.
        anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    });
}

}  // namespace engine
