/*
 * Turns text labels into textured quads, one for each visible glyph. AddQuads keeps a label's
 * layout between frames and makes it again only when its runs, pixel size, alignment or box
 * change; the glyphs' atlas entries are kept beside it and looked up again after an atlas restart.
 * LayOutAtOrigin shares the fonts and the atlas but keeps no layout. EndFrame closes each frame
 * and drops the labels that were not drawn in it.
 */
#include "engine/render/text/TextDrawer.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawItem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Past this a glyph could not fit the largest atlas anyway.
constexpr int kLargestPixelSize = 4096;

// Colour is left out on purpose: AddQuads reads it from the current runs, so a colour change needs
// no new layout.
bool SameRuns(const std::vector<std::pair<std::string, bool>>& kept, const std::vector<RichTextRun>& runs) {
    if (kept.size() != runs.size()) return false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (kept[i].second != runs[i].bold || kept[i].first != runs[i].text) return false;
    }
    return true;
}

}  // namespace

TextDrawer::TextDrawer() : regularFile_(kRegularFontFile), boldFile_(kBoldFontFile) {}

// Kept layouts hold pointers to the old faces, so they have to go along with them, as do the
// atlas's glyphs. Clearing fontsTried_ makes the next draw load the new files.
void TextDrawer::SetFontFiles(std::string regular, std::string bold) {
    regularFile_ = std::move(regular);
    boldFile_ = std::move(bold);
    regular_ = nullptr;
    bold_ = nullptr;
    fontsTried_ = false;
    labels_.clear();
    atlas_.Restart();
}

bool TextDrawer::LoadFonts() {
    // A failed load is not tried again, which would read the disk and log on each label. Only the
    // regular face decides the result; without the bold one, bold_ stays null.
    if (fontsTried_) return regular_ != nullptr;
    fontsTried_ = true;
    std::string error;
    regular_ = FontFace::Load(regularFile_, error);
    if (!regular_) {
        Log::Error("Text labels are not drawn: " + error + " (the fonts-dejavu-core package provides it).");
        return false;
    }
    bold_ = FontFace::Load(boldFile_, error);
    if (!bold_) {
        Log::Error("Bold text is drawn in the regular face: " + error +
                   " (the fonts-dejavu-core package provides it).");
    }
    return true;
}

void TextDrawer::AddQuads(const Text& text, const UiDrawItem& item, std::vector<UiQuad>& out) {
    // Written as a negated test so that a NaN font size is turned away too.
    if (item.color.a <= 0.0f || !(text.fontSize > 0.0f) || !LoadFonts()) return;
    RectTransform* rect = text.GetRectTransform();
    if (rect == nullptr) return;
    const std::vector<RichTextRun>& runs = text.Runs();
    if (runs.empty()) return;
    const float canvasScale = item.canvas != nullptr ? item.canvas->ScaleFactor() : 1.0f;
    // Capped before rounding, so a huge or infinite size still gives a valid int.
    const float size = std::min(text.fontSize * canvasScale, static_cast<float>(kLargestPixelSize));
    const int pixelSize = static_cast<int>(std::lround(size));
    if (pixelSize < 1) return;

    // The layout is made at the canvas's scale; a scale of the label's own (a pop-in, a pulse)
    // stretches the quads rather than asking the atlas for every size along the way.
    const Rect screen = rect->ScreenRect();
    const Rect local = rect->LocalRect();
    const float width = local.width * canvasScale, height = local.height * canvasScale;
    // With a local width of 100 and a canvas scale of 2 the layout is 200 wide; if the label
    // covers 300 on screen, kx is 1.5. A box without width keeps 1 rather than dividing by zero.
    const float kx = width > 0.0f ? screen.width / width : 1.0f;
    const float ky = height > 0.0f ? screen.height / height : 1.0f;
    // The position is the one on screen but the size leaves out the label's own scale, so the
    // layout's size holds still while the label pulses.
    const Rect box{screen.x, screen.y, width, height};

    Label& label = labels_[text.Id()];
    // Marks the label as drawn, which saves it from EndFrame.
    label.frame = frame_;
    if (!SameRuns(label.runs, runs) || label.pixelSize != pixelSize || label.alignment != text.alignment ||
        label.box != box) {
        label.runs.clear();
        for (const RichTextRun& run : runs) label.runs.emplace_back(run.text, run.bold);
        label.pixelSize = pixelSize;
        label.alignment = text.alignment;
        label.box = box;
        label.glyphs = TextLayout::Lay(runs, TextLayout::Fonts{regular_.get(), bold_.get()},
                                       TextLayout::Settings{pixelSize, text.alignment, box});
        label.resolved = false;
        ++layoutsMade_;
    }
    // Must come before the loop below: a restart clears the atlas's map, leaving the kept entry
    // pointers invalid.
    if (!label.resolved || label.epoch != atlas_.Epoch()) Resolve(label);

    // What the item's alpha adds to the label's own: 0.4 against 0.8 gives 0.5, which then scales
    // each run's alpha. The floor avoids dividing by zero.
    const float groupAlpha = item.color.a / std::max(text.DrawColor().a, 1e-6f);
    for (std::size_t i = 0; i < label.glyphs.size(); ++i) {
        const GlyphAtlas::Entry* entry = label.entries[i];
        const TextLayout::Glyph& glyph = label.glyphs[i];
        // Skips glyphs the atlas could not take and blank ones such as spaces.
        if (entry == nullptr || entry->width == 0 || glyph.run >= runs.size()) continue;
        UiQuad quad;
        // Stretches about the corner the layout was made from: at kx 1.5 a glyph 20 pixels from it
        // lands at 30.
        quad.rect = Rect{screen.x + (glyph.rect.x - screen.x) * kx, screen.y + (glyph.rect.y - screen.y) * ky,
                         glyph.rect.width * kx, glyph.rect.height * ky};
        quad.color = runs[glyph.run].color;
        quad.color.a *= groupAlpha;
        quad.clipped = item.clipped;
        quad.clip = item.clip;
        quad.texture = &atlas_.GetTexture();
        // Worked out at each draw, since a kept entry stays put while the atlas may have grown
        // around it.
        quad.uv = atlas_.Uv(*entry);
        quad.sortingOrder = item.sortingOrder;
        out.push_back(quad);
    }
}

bool TextDrawer::LayOutAtOrigin(const std::vector<RichTextRun>& runs, int pixelSize, TextAnchor alignment,
                                std::vector<PlacedGlyph>& out) {
    // Use out only after a true result: if a glyph cannot be packed, those before it are already
    // in the list.
    out.clear();
    if (runs.empty() || pixelSize < 1 || !LoadFonts()) return false;
    // A box far larger than any text, placed so that the alignment's point of it is the origin:
    // nothing wraps, and the lines sit about the origin as the alignment says.
    constexpr float kRoom = 1.0e6f;
    // With a fraction of 0.5 both ways the box runs from -500000 to 500000 on each axis, centred
    // on the origin. Rect's y is its lower edge here, hence top - kRoom.
    const float left = -kRoom * HorizontalFraction(alignment);
    const float top = kRoom * FractionFromTop(alignment);
    const Rect box{left, top - kRoom, kRoom, kRoom};
    const std::vector<TextLayout::Glyph> glyphs =
        TextLayout::Lay(runs, TextLayout::Fonts{regular_.get(), bold_.get()},
                        TextLayout::Settings{pixelSize, alignment, box});
    // Packing may grow the atlas, which moves every earlier glyph's uv: go again until it holds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int size = atlas_.Size();
        out.clear();
        for (const TextLayout::Glyph& glyph : glyphs) {
            const GlyphAtlas::Entry* entry = atlas_.Find(*glyph.font, glyph.glyph, pixelSize);
            if (entry == nullptr) return false;
            if (entry->width == 0) continue;
            out.push_back(PlacedGlyph{glyph.rect, atlas_.Uv(*entry), glyph.run});
        }
        // An unchanged size means all uvs of this pass were taken at the same scale. After a pass
        // that grew the atlas, the next finds its glyphs already packed.
        if (atlas_.Size() == size) return true;
    }
    return true;
}

// Keeps entries in step with glyphs, index by index. A null for a glyph that found no place stays
// until the label is laid out again or the atlas restarts.
void TextDrawer::Resolve(Label& label) {
    label.entries.resize(label.glyphs.size());
    for (std::size_t i = 0; i < label.glyphs.size(); ++i) {
        const TextLayout::Glyph& glyph = label.glyphs[i];
        label.entries[i] = atlas_.Find(*glyph.font, glyph.glyph, label.pixelSize);
    }
    label.epoch = atlas_.Epoch();
    label.resolved = true;
}

// To be called once after all labels of a frame are drawn; a label that misses a frame only loses
// its kept layout and gets a new one when next drawn.
void TextDrawer::EndFrame() {
    std::erase_if(labels_, [this](const auto& entry) { return entry.second.frame != frame_; });
    ++frame_;
}

}  // namespace engine
