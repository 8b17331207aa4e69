#pragma once

#include "engine/math/Rect.h"
#include "engine/render/UiQuad.h"
#include "engine/render/text/FontFace.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/TextAnchor.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Text;
struct UiDrawItem;

// Turns text labels into glyph quads from one glyph atlas. A label is set in DejaVu Sans (its
// bold runs in DejaVu Sans Bold) at its fontSize, in canvas units per em, times its canvas's scale
// (and any scale of its own), inside its screen rectangle.
//
// Each label's layout is kept while its text, size, alignment and rectangle stay the same;
// colours are taken afresh every frame, so fading and tinting a label costs no layout.
//
// A font file that cannot be read is reported once, naming the file; without the regular face
// no text is drawn, without the bold one bold runs use the regular face.
class TextDrawer {
public:
    static constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    TextDrawer();

    // The font files to use from now on (loaded on the next draw); layouts made before are dropped.
    void SetFontFiles(std::string regular, std::string bold);

    // A glyph of a text laid out in the open (world text): its rectangle in pixels about the
    // origin, y up, its part of the atlas (0..1 from the top-left) and the run it belongs to.
    struct PlacedGlyph {
        Rect rect{};
        Rect uv{};
        std::size_t run = 0;
    };
    // Lays `runs` out at `pixelSize` with no box to wrap in, the origin where `alignment` puts
    // it in the block of lines, packing the glyphs into the atlas. False without fonts or when
    // the atlas ran out of room (it is restarted at the next UI frame; lay out again then).
    bool LayOutAtOrigin(const std::vector<RichTextRun>& runs, int pixelSize, TextAnchor alignment,
                        std::vector<PlacedGlyph>& out);

    // Appends the label's glyph quads, in the colours of its runs with `item`'s canvas-group
    // alpha, clipped as `item` says.
    void AddQuads(const Text& text, const UiDrawItem& item, std::vector<UiQuad>& out);

    // The atlas ran out of room while quads were being made: restart it and make them again.
    bool AtlasOverflowed() const { return atlas_.Full(); }
    void RestartAtlas() { atlas_.Restart(); }
    // Ends a frame's drawing: layouts of labels not drawn in it are dropped.
    void EndFrame();

    const GlyphAtlas& Atlas() const { return atlas_; }
    // How many layouts have been made, kept ones not counted again.
    std::size_t LayoutsMade() const { return layoutsMade_; }

private:
    struct Label {
        // What the layout was made from.
        std::vector<std::pair<std::string, bool>> runs;
        int pixelSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Rect box{};
        // The layout, and each glyph's place in the atlas as of `epoch` (none: it did not fit).
        std::vector<TextLayout::Glyph> glyphs;
        std::vector<const GlyphAtlas::Entry*> entries;
        std::uint64_t epoch = 0;
        bool resolved = false;
        std::uint64_t frame = 0;
    };

    bool LoadFonts();
    void Resolve(Label& label);

    std::string regularFile_;
    std::string boldFile_;
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    bool fontsTried_ = false;
    GlyphAtlas atlas_;
    std::unordered_map<std::uint64_t, Label> labels_;
    std::uint64_t frame_ = 1;
    std::size_t layoutsMade_ = 0;
};

}  // namespace engine
