/*
 * Registers the label's type and turns its text into coloured runs, keeping the last result until
 * one of its inputs changes.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/RichText.h"

namespace engine {

const TypeInfo& Text::typeInfo = Reflect<Text>("Text")
                                     .Base<Graphic>()
                                     .Field("text", &Text::text)
                                     .Field("fontSize", &Text::fontSize)
                                     .Field("alignment", &Text::alignment)
                                     .Field("richText", &Text::richText)
                                     .Operation("SetText", &Text::SetText);

const std::vector<RichTextRun>& Text::Runs() const {
    const Color base = DrawColor();
    // The text and richText fields are public and can change without a call, so a stale result is
    // found by comparing inputs. parsed_ forces the first read, when the empty cache could match
    // by chance.
    if (parsed_ && parsedText_ == text && parsedColor_ == base && parsedRich_ == richText) return runs_;
    if (richText) {
        runs_ = RichText::Parse(text, base);
    } else {
        runs_.clear();
        // Empty text gives no runs at all, not one empty run.
        if (!text.empty()) runs_.push_back(RichTextRun{text, base, false});
    }
    parsedText_ = text;
    parsedColor_ = base;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

std::string Text::PlainText() const {
    std::string out;
    for (const RichTextRun& run : Runs()) out += run.text;
    return out;
}

}  // namespace engine
