/*
 * Checks when a label's text is typed out letter by letter and cleared again, and how text is cut
 * into letters. The fixture makes a runtime whose frame length is the one LabelTimeline expects,
 * and MakeRepeater puts a label and a repeater on one object. The timeline then steps the runtime
 * and writes down every change of the label with its time, to be compared with the expected
 * journal.
 */
#include "kit/utilities/ui/TextRepeater.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "kit/utilities/ui/TextLetters.h"

#include "tests/kit/utilities/ui/LabelTimeline.h"
#include "tests/support/RuntimeTest.h"

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
using ZUtilities::TextRepeater;

class TextRepeaterTest : public testsupport::RuntimeTest {
protected:
    engine::Text* label = nullptr;
    TextRepeater* repeater = nullptr;

    void SetUp() override {
        runtime = nullptr;  // one runtime at a time
        engine::RuntimeSettings settings;
        // With frames of 0.125 s the default delays are whole numbers of frames: 0.75 s is six and
        // 0.25 s is two.
        settings.frameSeconds = uitests::LabelTimeline::kFrameSeconds;
        runtime = std::make_unique<engine::Runtime>(settings);
    }

    // A label holding `text` and a repeater on it, made in one go so both wake together.
    void MakeRepeater(const std::string& text, int cycles, float startDelay = 0.75f,
                      float letterDelay = 0.25f) {
        engine::GameObject* object = Make("Waiting");
        // Has to stay open until the last field is set: the repeater takes the label's text as it
        // wakes.
        engine::Runtime::AwakeBatch batch(*runtime);
        label = object->AddComponent<engine::Text>();
        label->SetText(text);
        repeater = object->AddComponent<TextRepeater>();
        repeater->txt = label;
        repeater->cycles = cycles;
        repeater->startDelay = startDelay;
        repeater->letterDelay = letterDelay;
    }
};

TEST_F(TextRepeaterTest, TypesTheLabelsTextForItsCyclesThenStaysEmpty) {
    MakeRepeater("...", 2);
    // Made before the first step, while the label still holds its full text, so the clearing at
    // time 0 counts as a change.
    uitests::LabelTimeline timeline(*label);
    timeline.Run(*runtime, 40);
    // The start delay of 0.75 s counts once. After that each letter, and the empty label too,
    // lasts 0.25 s, so the second cycle begins at 1.75.
    EXPECT_EQ(timeline.entries,
              (Journal{"0:", "0.75:.", "1:..", "1.25:...", "1.5:", "1.75:.", "2:..", "2.25:...", "2.5:"}));
    EXPECT_EQ(repeater->OriginalString(), "...");
    EXPECT_EQ(repeater->CyclesMade(), 2);
}

TEST_F(TextRepeaterTest, EndlessCyclesKeepGoing) {
    MakeRepeater("ab", 0, 0.0f);
    uitests::LabelTimeline timeline(*label);
    timeline.Run(*runtime, 48);  // six seconds, a cycle every three quarters of one
    // The label is cleared at 0.625 s and every 0.75 s after that; the eighth time is 5.875 s,
    // which is the last of the 48 frames.
    EXPECT_EQ(repeater->CyclesMade(), 8);
    ASSERT_GE(timeline.entries.size(), 4u);
    EXPECT_EQ(Journal(timeline.entries.begin(), timeline.entries.begin() + 4),
              (Journal{"0:", "0.125:a", "0.375:ab", "0.625:"}))
        << "even a zero start delay waits a frame";
}

TEST_F(TextRepeaterTest, WaitsOfNoTimeStillLastAFrame) {
    MakeRepeater("ab", 0, 0.0f, 0.0f);
    uitests::LabelTimeline timeline(*label);
    timeline.Run(*runtime, 8);
    EXPECT_EQ(timeline.entries,
              (Journal{"0:", "0.125:a", "0.25:ab", "0.375:", "0.5:a", "0.625:ab", "0.75:", "0.875:a"}));

    // An empty text with no delay cycles once a frame instead of holding the frame.
    MakeRepeater("", 0, 0.0f, 0.0f);
    const int before = repeater->CyclesMade();
    runtime->StepFrames(10);
    // One of the ten frames goes to the start delay, which lasts a frame even at zero.
    EXPECT_EQ(repeater->CyclesMade() - before, 9);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(TextRepeaterTest, MultiByteLettersAreTypedWhole) {
    MakeRepeater("é…", 1, 0.0f);
    uitests::LabelTimeline timeline(*label);
    timeline.Run(*runtime, 8);
    // The first letter is two bytes long and the second three; typing by bytes would add entries
    // with half a letter.
    EXPECT_EQ(timeline.entries, (Journal{"0:", "0.125:é", "0.375:é…", "0.625:"}));

    // A broken sequence still advances one byte at a time.
    const std::string broken =
        "\xC3"
        "a";
    EXPECT_EQ(ZUtilities::TextLetters::LetterLength(broken, 0), 1u);
    EXPECT_EQ(ZUtilities::TextLetters::LetterLength("\xE2\x80", 0), 1u) << "cut short by the end";
    // A position at the end of the text has no letter, hence 0 rather than 1.
    EXPECT_EQ(ZUtilities::TextLetters::LetterLength("x", 1), 0u);
}

TEST_F(TextRepeaterTest, WithoutALabelItSaysSoAndALostLabelEndsIt) {
    engine::GameObject* object = Make("Bare");
    object->AddComponent<TextRepeater>();
    runtime->Step();
    EXPECT_TRUE(log.Contains("has no text label"));

    MakeRepeater("..", 0, 0.0f);
    runtime->StepFrames(2);
    // The fixture's plain label pointer must not be used after this; the repeater's txt turns
    // false by itself, which is what ends the typing.
    runtime->Destroy(label);
    runtime->StepFrames(10);  // nothing left to type into
    EXPECT_FALSE(repeater->txt);
}

}  // namespace
