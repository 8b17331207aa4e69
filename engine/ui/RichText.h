#pragma once

#include "engine/math/Color.h"
#include "engine/ui/RichTextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The markup of text labels, the same the log understands:
//   <color=#RRGGBB> … </color>    colour; also #RRGGBBAA, the short #RGB and #RGBA, a colour
//                                 name ("red", "green", "orange", …) and the value in quotes
//   <b> … </b>                    bold
// Tags nest and are written in lower case. Anything else stays in the text as it was written:
// unknown tags, colours that do not parse, closing tags with nothing open, a '<' without its
// '>'. Tags still open at the end run to the end.
class RichText {
public:
    // The runs of `text`, in order; neighbours of the same style are merged and empty runs left
    // out. Unmarked text has `baseColor`; a marked colour keeps its own red, green and blue and has
    // its alpha multiplied by the base alpha, so fading a label fades its coloured words too.
    static std::vector<RichTextRun> Parse(std::string_view text, const Color& baseColor = Color::white);
    // The text with its markup taken out.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
