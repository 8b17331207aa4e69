#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextRun.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace engine {

// A text label filling the object's rectangle. With `richText` the text's colour and bold markup
// (see RichText) is read into runs; the window draws the runs with the DejaVu fonts.
class Text : public Graphic {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // What it says, markup included.
    std::string text;
    // Letter height in canvas units.
    float fontSize = 36.0f;
    // Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Read the markup; off shows the text as written, in one run.
    bool richText = true;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { text = value; }

    // The runs to draw, in the label's colour where the markup gives none (see RichText::Parse),
    // read again whenever the text, colour or tint changed.
    const std::vector<RichTextRun>& Runs() const;
    // The text as shown, markup taken out.
    std::string PlainText() const;

private:
    mutable std::vector<RichTextRun> runs_;
    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

}  // namespace engine
