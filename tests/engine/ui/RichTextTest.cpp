/*
 * Checks how label text with bold and colour tags is split into runs of one style, and how a Text
 * component offers those runs. The parser is tested on its own through a table of strings. The
 * label tests then change colour, alpha and the markup switch and read the runs again, expecting
 * them to match the current settings.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::RichText;
using engine::RichTextRun;

const Color kBase{0.2f, 0.4f, 0.6f, 0.5f};
const Color kRed{1, 0, 0, 0.5f};  // alpha follows the base
const Color kBlue{0, 0, 1, 0.5f};

// Puts the runs into one string, so a mismatch prints in readable form and colours are compared as
// hex digits rather than as exact floats.
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& r : runs) {
        out += "[" + r.text + (r.bold ? " bold" : "") + " " + r.color.ToHexRGBA() + "]";
    }
    return out;
}

TEST(RichText, ParsesMarkupIntoRuns) {
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    };
    // A tag's own alpha is multiplied by the base alpha: hex 80 is 128, so 128 / 255 x 0.5, about
    // 0.25. Closing a colour returns to the one around it, and bold opened twice needs two
    // closings. Neighbouring text of the same style is joined, hence the single run "twicestill".
    // When an opening tag is rejected, its closing tag has nothing to close and stays as text too.
    const Case cases[] = {
        {"plain words", {{"plain words", kBase, false}}},
        {"", {}},
        {"a<b>b</b>c", {{"a", kBase, false}, {"b", kBase, true}, {"c", kBase, false}}},
        {"<color=#FF0000>red</color> rest", {{"red", kRed, false}, {" rest", kBase, false}}},
        {"<color=#00ff0080>half</color>", {{"half", Color(0, 1, 0, 128 / 255.0f * 0.5f), false}}},
        {"<color=#F00>short</color>", {{"short", kRed, false}}},
        {"<color=orange>named</color>", {{"named", Color(1, 165 / 255.0f, 0, 0.5f), false}}},
        {"<color=\"#0000FF\">quoted</color>", {{"quoted", kBlue, false}}},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         {{"r", kRed, false}, {"b", kBlue, false}, {"r", kRed, false}}},
        {"<b><color=#FF0000>x</color>y</b>", {{"x", kRed, true}, {"y", kBase, true}}},
        {"<b>open to the end", {{"open to the end", kBase, true}}},
        {"<b><b>twice</b>still</b>", {{"twicestill", kBase, true}}},
        // Anything that is not markup stays as written.
        {"<i>x</i>", {{"<i>x</i>", kBase, false}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase, false}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase, false}}},
        {"<color=>x", {{"<color=>x", kBase, false}}},
        {"x</b></color>", {{"x</b></color>", kBase, false}}},
        {"<B>caps</B>", {{"<B>caps</B>", kBase, false}}},
        {"1 < 2 <b>bold</b>", {{"1 < 2 ", kBase, false}, {"bold", kBase, true}}},
        {"no end <b", {{"no end <b", kBase, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(RichText::Parse(c.text, kBase)), Describe(c.runs)) << c.text;
    }
}

TEST(RichText, StripLeavesTheShownText) {
    EXPECT_EQ(RichText::Strip("<b>Level</b> <color=#FFD700>12</color> <i>"), "Level 12 <i>");
}

// Labels are components on game objects and so need the runtime, which the parser tests above do
// without.
class TextLabelTest : public testsupport::RuntimeTest {};

TEST_F(TextLabelTest, RunsFollowTheTextColourAndMarkupSwitch) {
    auto* label = Make("Label")->AddComponent<engine::Text>();
    label->text = "<b>5</b>/10";
    label->color = Color(1, 1, 1, 1);
    // Ends the test on a wrong count, since the lines below index into the runs.
    ASSERT_EQ(label->Runs().size(), 2u);
    EXPECT_TRUE(label->Runs()[0].bold);
    EXPECT_EQ(label->PlainText(), "5/10");

    label->SetAlpha(0.25f);
    EXPECT_EQ(label->Runs()[1].color, Color(1, 1, 1, 0.25f)) << "read again when the colour changes";

    // With markup off the tags are ordinary characters, so the whole text is a single run.
    label->richText = false;
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->PlainText(), "<b>5</b>/10");
}

}  // namespace
