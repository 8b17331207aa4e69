/*
 * Works out which UI kinds a component counts as and serves the answer from a table filled per
 * exact type.
 */
#include "engine/ui/UiKinds.h"

#include "engine/core/ExactTypeTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

template <class T>
std::uint16_t BitIf(const Component& component) {
    // The cast also succeeds for derived classes, which is how one component can carry several
    // bits.
    return dynamic_cast<const T*>(&component) != nullptr ? UiKind::kOf<T> : UiKind::kNone;
}

std::uint16_t Classify(const Component& c) {
    // A kind added to UiKind has to be tested here too, or its bit is never set.
    return BitIf<RectTransform>(c) | BitIf<Canvas>(c) | BitIf<CanvasGroup>(c) | BitIf<Graphic>(c) |
           BitIf<Image>(c) | BitIf<Text>(c) | BitIf<RectMask>(c) | BitIf<UiRaycaster>(c) |
           BitIf<LayoutGroup>(c);
}

// Filled as types are met; constant-initialised, so a look-up needs no guard.
constinit ExactTypeTable<std::uint16_t, &Classify> table;

}  // namespace

std::uint16_t UiKindsOf(const Component& component) { return table.Of(component); }

}  // namespace engine
