#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/RichTextRun.h"
#include "engine/ui/TextAnchor.h"

#include <cstddef>
#include <vector>

namespace engine {

class FontFace;

// Places the glyphs of a label's runs in its box: lines broken at '\n' and wrapped at the box's
// width (between words; a word longer than the width is broken between letters), each line
// placed by the alignment's column, the block of lines by its row. Text that needs more lines
// than the box holds runs over its top, bottom or both, as the row says. All in pixels with y
// up, like the screen; glyphs are put on whole pixels so they stay crisp.
class TextLayout {
public:
    // The faces to set the runs in; bold runs use `bold`, or `regular` without one.
    struct Fonts {
        const FontFace* regular = nullptr;
        const FontFace* bold = nullptr;
    };

    struct Settings {
        // Pixels per em.
        int pixelSize = 36;
        TextAnchor alignment = TextAnchor::UpperLeft;
        Rect box{};
    };

    // A glyph to draw: the face and glyph, its bitmap's rectangle and the run it belongs to.
    struct Glyph {
        const FontFace* font = nullptr;
        int glyph = 0;
        Rect rect{};
        std::size_t run = 0;
    };

    // The visible glyphs (blanks take room but give none), in text order. None without a regular
    // face or with a size below one pixel.
    static std::vector<Glyph> Lay(const std::vector<RichTextRun>& runs, const Fonts& fonts,
                                  const Settings& settings);
};

}  // namespace engine
