#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic to draw, as UiDrawList orders them. Pointers are good until the UI tree changes
// (use within the frame that collected them).
struct UiDrawItem {
    Graphic* graphic = nullptr;
    // The graphic's own canvas (the nearest live one above it).
    Canvas* canvas = nullptr;
    // The order of the canvas batch it draws in.
    int sortingOrder = 0;
    // The graphic's colour with its control's tint and the alpha of every CanvasGroup above.
    Color color;
    // When set, only the part inside `clip` (screen pixels) shows: the RectMasks above, met.
    bool clipped = false;
    Rect clip{};
    // It may take pointer hits: its canvas has a UiRaycaster and no CanvasGroup above blocks.
    // (Graphic::raycastTarget is checked apart.)
    bool receivesHits = false;
};

}  // namespace engine
