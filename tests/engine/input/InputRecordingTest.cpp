#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RecordingInputSource.h"
#include "engine/input/ScriptedInputLoader.h"
#include "engine/input/ScriptedInputWriter.h"
#include "engine/platform/Screen.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::Key;
using engine::RecordedInputEvent;
using engine::Vector2;

// A device that does what a table says, frame by frame.
class TableSource : public engine::InputSource {
public:
    explicit TableSource(std::map<std::uint64_t, std::vector<InputEvent>> table) : table_(std::move(table)) {}
    void Poll(std::vector<InputEvent>& events) override {
        const auto it = table_.find(engine::Time::FrameCount());
        if (it != table_.end()) events.insert(events.end(), it->second.begin(), it->second.end());
    }

private:
    std::map<std::uint64_t, std::vector<InputEvent>> table_;
};

class InputRecordingTest : public testsupport::RuntimeTest {
protected:
    // Plays `source` for `frames` frames on a screen of the given size, recording it.
    std::vector<RecordedInputEvent> Record(std::unique_ptr<engine::InputSource> source, int frames, int width,
                                           int height) {
        // A fresh runtime counts frames from 1 again; the old one's shutdown resets the screen.
        runtime = nullptr;
        runtime = std::make_unique<engine::Runtime>();
        engine::Screen::SetSize(width, height);
        auto recorder = std::make_unique<engine::RecordingInputSource>(std::move(source));
        const engine::RecordingInputSource* recording = recorder.get();
        engine::InputSystem::Install(*runtime, std::move(recorder));
        runtime->StepFrames(frames);
        return recording->Recorded();
    }

    // Writes what was recorded as a script, then plays the script and records that.
    std::vector<RecordedInputEvent> Replay(const std::string& text, int frames, int width, int height) {
        engine::ScriptedInputLoader::Result loaded = engine::ScriptedInputLoader::Parse(text, "recorded");
        EXPECT_TRUE(loaded.Ok()) << text;
        if (!loaded.Ok()) return {};
        return Record(std::move(loaded.input), frames, width, height);
    }
};

struct Expected {
    std::uint64_t frame;
    InputEvent::Type type;
    Vector2 at;
    Key key = Key::None;
};

void ExpectPlays(const std::vector<RecordedInputEvent>& replayed, const std::vector<Expected>& expected,
                 InputEvent::Device device, float tolerance) {
    ASSERT_EQ(replayed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        const InputEvent& event = replayed[i].event;
        EXPECT_EQ(replayed[i].frame, expected[i].frame);
        EXPECT_EQ(event.type, expected[i].type);
        EXPECT_EQ(event.key, expected[i].key);
        if (event.type == InputEvent::Type::KeyDown || event.type == InputEvent::Type::KeyUp) continue;
        EXPECT_EQ(event.device, device);
        EXPECT_EQ(event.id, 0);
        if (tolerance == 0.0f) {
            EXPECT_FLOAT_EQ(event.position.x, expected[i].at.x);
            EXPECT_FLOAT_EQ(event.position.y, expected[i].at.y);
        } else {
            EXPECT_NEAR(event.position.x, expected[i].at.x, tolerance);
            EXPECT_NEAR(event.position.y, expected[i].at.y, tolerance);
        }
    }
}

// The first finger is the script's one finger; the others are left out. On the screen it was
// recorded on, the script puts every event in the very same frame on the same pixel (or on the
// float next to it, where no fraction of the screen gives it back exactly).
TEST_F(InputRecordingTest, FingersAndKeysPlayBackExactlyOnTheSameScreen) {
    using T = InputEvent::Type;
    const std::vector<RecordedInputEvent> recorded =
        Record(std::make_unique<TableSource>(std::map<std::uint64_t, std::vector<InputEvent>>{
                   {1, {InputEvent::TouchBegan(3, {333.3f, 777.7f}), InputEvent::KeyDown(Key::W)}},
                   {2, {InputEvent::TouchBegan(5, {10, 10}), InputEvent::TouchMoved(3, {400.1f, 800.9f})}},
                   {3,
                    {InputEvent::TouchMoved(5, {20, 20}), InputEvent::TouchEnded(3, {401.7f, 801.3f}),
                     InputEvent::KeyUp(Key::W)}},
                   {4, {InputEvent::TouchEnded(5, {30, 30})}},
                   // Off the screen: kept at its edge.
                   {5, {InputEvent::TouchBegan(7, {-5.0f, 2000.0f})}},
                   {6, {InputEvent::TouchCanceled(7)}},
                   // Still held when the run ends.
                   {7, {InputEvent::TouchBegan(8, {540.5f, 960.25f}), InputEvent::KeyDown(Key::Space)}},
               }),
               8, 1080, 1920);
    const engine::ScriptedInputWriter::Script script = engine::ScriptedInputWriter::Write(recorded, 8);
    EXPECT_EQ(script.leftOut, 3u);
    EXPECT_NE(script.text.find("\"pointer\": \"touch\""), std::string::npos) << script.text;

    ExpectPlays(Replay(script.text, 10, 1080, 1920),
                {
                    {1, T::PointerDown, {333.3f, 777.7f}},
                    {1, T::KeyDown, {}, Key::W},
                    {2, T::PointerMove, {400.1f, 800.9f}},
                    {3, T::PointerUp, {401.7f, 801.3f}},
                    {3, T::KeyUp, {}, Key::W},
                    {5, T::PointerDown, {0.0f, 1920.0f}},
                    // A script cannot cancel; it lets go where the finger is.
                    {6, T::PointerUp, {0.0f, 1920.0f}},
                    {7, T::PointerDown, {540.5f, 960.25f}},
                    {7, T::KeyDown, {}, Key::Space},
                    {9, T::PointerUp, {540.5f, 960.25f}},
                    {9, T::KeyUp, {}, Key::Space},
                },
                InputEvent::Device::Touch, 0.0f);
}

// A run that began with the mouse records the mouse (hovering too) and leaves out its other
// buttons and any touches; played on a screen half the size, it lands on the same places.
TEST_F(InputRecordingTest, TheMouseIsRecordedAndPlaysOnAScreenOfAnotherSize) {
    using T = InputEvent::Type;
    const std::vector<RecordedInputEvent> recorded =
        Record(std::make_unique<TableSource>(std::map<std::uint64_t, std::vector<InputEvent>>{
                   {1, {InputEvent::MouseMove({100.5f, 200.25f})}},
                   {2, {InputEvent::MouseDown(1, {100.5f, 200.25f}), InputEvent::TouchBegan(0, {5, 5})}},
                   {3, {InputEvent::MouseUp(1, {100.5f, 200.25f}), InputEvent::MouseDown(0, {300, 400})}},
                   {4, {InputEvent::MouseMove({310, 420})}},
                   {5, {InputEvent::MouseUp(0, {320, 440})}},
               }),
               6, 1080, 1920);
    const engine::ScriptedInputWriter::Script script = engine::ScriptedInputWriter::Write(recorded, 6);
    EXPECT_EQ(script.leftOut, 3u);
    EXPECT_NE(script.text.find("\"pointer\": \"mouse\""), std::string::npos) << script.text;

    ExpectPlays(Replay(script.text, 6, 540, 960),
                {
                    {1, T::PointerMove, {50.25f, 100.125f}},
                    {3, T::PointerDown, {150, 200}},
                    {4, T::PointerMove, {155, 210}},
                    {5, T::PointerUp, {160, 220}},
                },
                InputEvent::Device::Mouse, 1e-3f);
}

TEST_F(InputRecordingTest, ARunWithoutInputWritesAnEmptyScriptThatReads) {
    const engine::ScriptedInputWriter::Script script = engine::ScriptedInputWriter::Write({}, 30);
    EXPECT_EQ(script.events, 0u);
    EXPECT_TRUE(Replay(script.text, 2, 1080, 1920).empty());
}

}  // namespace
