#include "engine/render/UiQuadCollector.h"

#include "engine/core/StaticState.h"
#include "engine/render/sprites/SpriteTextures.h"
#include "engine/render/text/TextDrawer.h"
#include "engine/ui/ComponentWalk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <memory>

namespace engine {

namespace {

struct Drawing {
    TextDrawer texts;
    SpriteTextures sprites;
    // The last frame's quads, refilled in place so that a steady UI allocates nothing.
    std::vector<UiQuad> quads;
};

std::unique_ptr<Drawing>& Shared() {
    static std::unique_ptr<Drawing> drawing;
    return drawing;
}

Drawing& Get() {
    std::unique_ptr<Drawing>& drawing = Shared();
    if (!drawing) drawing = std::make_unique<Drawing>();
    return *drawing;
}

const StaticReset uiQuadCollectorReset{[] { Shared() = nullptr; }};

// The part of the image its fill leaves showing, in screen pixels, and the same part of `uv`.
Rect FilledScreenRect(Image& image, RectTransform& rect, Rect& uv) {
    const Rect screen = rect.ScreenRect();
    const Rect local = rect.LocalRect();
    if (local.width <= 0.0f || local.height <= 0.0f) return screen;
    const Rect filled = image.FilledRect();
    const float fx = (filled.x - local.x) / local.width, fw = filled.width / local.width;
    const float fy = (filled.y - local.y) / local.height, fh = filled.height / local.height;
    // uv rows run from the top, the rectangle's from the bottom.
    uv = Rect{uv.x + uv.width * fx, uv.y + uv.height * (1.0f - fy - fh), uv.width * fw, uv.height * fh};
    return Rect{screen.x + screen.width * fx, screen.y + screen.height * fy, screen.width * fw,
                screen.height * fh};
}

void AddImage(Image& image, const UiDrawItem& item, SpriteTextures& sprites, std::vector<UiQuad>& quads) {
    RectTransform* rect = image.GetRectTransform();
    if (rect == nullptr) return;
    UiQuad quad;
    if (const Sprite* sprite = image.GetSprite()) {
        const SpriteTextures::Region region = sprites.Resolve(*sprite);
        quad.texture = region.texture;
        quad.uv = region.uv;
    }
    quad.rect = FilledScreenRect(image, *rect, quad.uv);
    if (image.fillMethod == Image::FillMethod::Radial360) {
        quad.radialFill = image.FillAmount();
        quad.radialOrigin = image.fillOrigin;
        quad.radialClockwise = image.fillClockwise;
    }
    quad.color = item.color;
    quad.clipped = item.clipped;
    quad.clip = item.clip;
    quad.sortingOrder = item.sortingOrder;
    quads.push_back(quad);
}

void Build(const std::vector<UiDrawItem>& items, Drawing& drawing) {
    std::vector<UiQuad>& quads = drawing.quads;
    quads.clear();
    for (const UiDrawItem& item : items) {
        if (auto* image = AsUi<Image>(item.graphic)) {
            AddImage(*image, item, drawing.sprites, quads);
        } else if (const auto* text = AsUi<const Text>(item.graphic)) {
            drawing.texts.AddQuads(*text, item, quads);
        }
    }
}

}  // namespace

const std::vector<UiQuad>& UiQuadCollector::Collect() {
    Drawing& drawing = Get();
    const std::vector<UiDrawItem>& items = UiDrawList::Collect();
    const int atlasSize = drawing.texts.Atlas().Size();
    Build(items, drawing);
    if (drawing.texts.AtlasOverflowed()) {
        // Out of glyph room: start the atlas afresh with only what this frame shows.
        drawing.texts.RestartAtlas();
        Build(items, drawing);
    } else if (drawing.texts.Atlas().Size() != atlasSize) {
        // The atlas grew while the frame was built: the earlier labels' coordinates are of the
        // smaller one. Every glyph is in now, so the second build finds them all in place.
        Build(items, drawing);
    }
    drawing.texts.EndFrame();
    return drawing.quads;
}

TextDrawer& UiQuadCollector::Texts() { return Get().texts; }

SpriteTextures& UiQuadCollector::Sprites() { return Get().sprites; }

}  // namespace engine
