#include "engine/render/UiQuadCollector.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
// The part of the image its fill leaves showing, in screen pixels (radial fills show whole for now).
Rect FilledScreenRect(Image& image, RectTransform& rect) {
    const Rect screen = rect.ScreenRect();
    const Rect local = rect.LocalRect();
    if (local.width <= 0.0f || local.height <= 0.0f) return screen;
    const Rect filled = image.FilledRect();
    const float sx = screen.width / local.width;
    const float sy = screen.height / local.height;
    return Rect{screen.x + (filled.x - local.x) * sx, screen.y + (filled.y - local.y) * sy, filled.width * sx,
                filled.height * sy};
}
}  // namespace

std::vector<UiQuad> UiQuadCollector::Collect() {
    std::vector<UiQuad> quads;
    for (const UiDrawItem& item : UiDrawList::Collect()) {
        // Only images are flat colour; text waits for the glyph atlas.
        auto* image = dynamic_cast<Image*>(item.graphic);
        if (image == nullptr) continue;
        RectTransform* rect = image->GetRectTransform();
        if (rect == nullptr) continue;
        UiQuad quad;
        quad.rect = FilledScreenRect(*image, *rect);
        quad.color = item.color;
        quad.clipped = item.clipped;
        quad.clip = item.clip;
        quads.push_back(quad);
    }
    return quads;
}

}  // namespace engine
