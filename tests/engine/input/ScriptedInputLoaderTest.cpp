/*
 * Checks how JSON input scripts turn into a playable input source, and how faulty ones are
 * reported. A good script is loaded and its input moved into the runtime's input system; stepping
 * frames and reading the static Input state then shows each action landing on its frame. Bad
 * scripts mostly go straight through Parse under a made-up file name, and the tests compare the
 * file, the JSON pointer and part of the message of what comes back. A Result owns its input until
 * it is moved out, so errors are checked first.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputLoader.h"
#include "engine/platform/Screen.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::Key;
using engine::ScriptedInputLoader;
using engine::Vector2;

// Writes into the test temp directory and returns the full path. The stream is a temporary,
// destroyed at the end of its statement, so the text is flushed and the file closed before the
// caller loads it.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
    std::ofstream(path) << text;
    return path;
}

// Puts one error on each line, so that a failed assertion shows what the loader complained about.
std::string Describe(const std::vector<engine::ContentError>& errors) {
    std::string text;
    for (const engine::ContentError& error : errors) text += error.ToString() + "\n";
    return text;
}

using ScriptedInputLoaderTest = testsupport::RuntimeTest;

// Mixes frame and time events, and lists the two key events last although they play in frame 1, so
// the file need not be in playing order. With frames of 1/60 s, 0.05 s is frame 3 and 0.2 s is
// frame 12.
TEST_F(ScriptedInputLoaderTest, AGoodFilePlaysEveryAction) {
    const std::string path = WriteFile("good.input.json", R"({
        "pointer": "touch",
        "events": [
            {"frame": 1, "action": "press", "atNormalized": [0.5, 0.25]},
            {"frame": 2, "action": "move", "at": [100, 200]},
            {"time": 0.05, "action": "release"},
            {"frame": 5, "action": "drag", "from": [0, 0], "toNormalized": [1, 0], "frames": 2},
            {"time": 0.2, "action": "drag", "from": [0, 0], "to": [10, 0], "seconds": 0.5},
            {"frame": 1, "action": "key_down", "key": "w"},
            {"time": 0.0, "action": "key_up", "key": "W"}
        ]
    })");
    // Must be set before the first step, because normalised points are turned into pixels with the
    // screen size: [0.5, 0.25] of 800 x 600 is the (400, 150) expected below.
    engine::Screen::SetSize(800, 600);
    ScriptedInputLoader::Result result = ScriptedInputLoader::LoadFile(path);
    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    // Taken before the move below, which leaves result.input null; the test still needs the script
    // to ask whether it is done.
    engine::ScriptedInput* script = result.input.get();
    engine::InputSystem::Install(*runtime, std::move(result.input));

    runtime->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(400, 150));
    EXPECT_EQ(Input::TouchCount(), 1);
    // Both edges show although the key went down and up within one frame. The file spells the key
    // "w" once and "W" once, and both must name the same key.
    EXPECT_TRUE(Input::GetKeyDown(Key::W) && Input::GetKeyUp(Key::W));
    runtime->Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));
    runtime->Step();  // 0.05 s
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The drag presses in frame 5 and takes 2 frames to reach [1, 0], which is (800, 0) here, so
    // frame 6 is at x = 400.
    runtime->StepFrames(3);  // frame 6, the drag half way
    EXPECT_EQ(Input::MousePosition(), Vector2(400, 0));
    // It arrives in frame 7 and lets go one frame later, in frame 8.
    runtime->StepFrames(2);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The second drag is still waiting for 0.2 s.
    EXPECT_FALSE(script->Done());
    // That drag arrives at 0.7 s, frame 42, and lets go in frame 43; a second more from frame 8
    // leaves ample room.
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(script->Done());
}

// The button reads as held for either kind of pointer, so the touch count is what tells a mouse
// script from a touch script.
TEST_F(ScriptedInputLoaderTest, TheMousePointerMakesNoTouches) {
    ScriptedInputLoader::Result result = ScriptedInputLoader::Parse(
        R"({"pointer": "mouse", "events": [{"frame": 1, "action": "press", "at": [1, 2]}]})", "mouse.json");
    ASSERT_TRUE(result.Ok());
    engine::InputSystem::Install(*runtime, std::move(result.input));
    runtime->Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
}

struct BadFile {
    const char* text;
    // Compared whole. A missing member is reported at the object that lacks it ("/events/0"
    // without an action), a bad value at the value itself ("/events/0/action").
    const char* pointer;
    const char* message;  // a part of the message
};

// Wraps events in a script.
std::string Events(const std::string& event) { return R"({"events": [)" + event + "]}"; }

// Each row holds a single fault and must give exactly one error, so one mistake may not set off
// follow-up errors. The two huge numbers differ on purpose: 1e400 does not fit a double and fails
// in parsing, while 1e300 parses and is then refused by the position limit.
TEST_F(ScriptedInputLoaderTest, BadFilesNameThePlaceAndTheFault) {
    const BadFile cases[] = {
        {R"({"events": [)", "", "does not parse: "},
        {R"({"events": [{"frame": 1, "action": "press", "at": [1e400, 0]}]})", "",
         "does not parse: number overflow parsing '1e400' at line 1, column 52"},
        {R"({"events": [{"frame": 1, "action": "press", "at": [1e300, 0]}]})", "/events/0/at/0",
         "a position is at most 1000000 pixels from the corner, got 1e+300"},
        {R"({"events": [{"time": 1e400, "action": "release"}]})", "", "number overflow"},
        {R"([{"frame": 1, "action": "press", "at": [1, 1]}])", "", "expected an object"},
        {R"({"pointer": "touch"})", "", "missing \"events\""},
        {R"({"events": {}})", "/events", "expected a list of events, got an object"},
        {R"({"events": [], "speed": 2})", "/speed", "unknown member \"speed\""},
        {R"({"events": [], "pointer": "pen"})", "/pointer", "expected \"touch\" or \"mouse\", got \"pen\""},
        {R"({"events": [3]})", "/events/0", "expected an event object"},
        {R"({"events": [{"frame": 1}]})", "/events/0", "missing \"action\""},
        {R"({"events": [{"frame": 1, "action": "tap"}]})", "/events/0/action", "unknown action \"tap\""},
        {R"({"events": [{"frame": 1, "time": 1, "action": "release"}]})", "/events/0", "not both"},
        {R"({"events": [{"action": "release"}]})", "/events/0", "missing \"frame\""},
        {R"({"events": [{"frame": 0, "action": "release"}]})", "/events/0/frame",
         "frames count from 1 (the first frame), got 0"},
        {R"({"events": [{"frame": 1.5, "action": "release"}]})", "/events/0/frame",
         "expected a whole number"},
        {R"({"events": [{"frame": 3000000000, "action": "release"}]})", "/events/0/frame", "at most"},
        {R"({"events": [{"time": -1, "action": "release"}]})", "/events/0/time", "0 or more, got -1"},
        {R"({"events": [{"frame": 1, "action": "press"}]})", "/events/0", "a \"press\" needs \"at\""},
        {R"({"events": [{"frame": 1, "action": "move", "at": [1, 1], "atNormalized": [0, 0]}]})", "/events/0",
         "not both"},
        {R"({"events": [{"frame": 1, "action": "move", "at": [1, 2, 3]}]})", "/events/0/at",
         "expected a list of two numbers [x, y], got [1,2,3]"},
        {R"({"events": [{"frame": 1, "action": "move", "atNormalized": [0.5, 1.5]}]})",
         "/events/0/atNormalized/1", "run from 0 to 1, got 1.5"},
        {R"({"events": [{"frame": 1, "action": "release", "atNormalised": [0.5, 0.5]}]})",
         "/events/0/atNormalised", "a \"release\" takes no \"atNormalised\""},
        {R"({"events": [{"frame": 1, "action": "drag", "from": [0, 0], "to": [1, 1]}]})", "/events/0",
         "a \"drag\" needs \"frames\""},
        {R"({"events": [{"time": 1, "action": "drag", "from": [0, 0], "to": [1, 1], "frames": 3}]})",
         "/events/0/frames", "lasts a number of \"seconds\""},
        {R"({"events": [{"time": 1, "action": "drag", "from": [0, 0], "to": [1, 1], "seconds": 0}]})",
         "/events/0/seconds", "above 0"},
        {R"({"events": [{"frame": 1, "action": "drag", "to": [1, 1], "frames": 3}]})", "/events/0",
         "needs \"from\""},
        {R"({"events": [{"frame": 1, "action": "key_down", "key": "Jump"}]})", "/events/0/key",
         "unknown key \"Jump\""},
        {R"({"events": [{"frame": 1, "action": "key_up"}]})", "/events/0", "needs \"key\""},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedInputLoader::Result result = ScriptedInputLoader::Parse(c.text, "bot.json");
        EXPECT_FALSE(result.Ok());
        // An assertion, as errors[0] is read next; when it fails, the test ends and the remaining
        // rows do not run.
        ASSERT_EQ(result.errors.size(), 1u) << Describe(result.errors);
        EXPECT_EQ(result.errors[0].file, "bot.json");
        EXPECT_EQ(result.errors[0].pointer, c.pointer);
        EXPECT_NE(result.errors[0].message.find(c.message), std::string::npos) << result.errors[0].message;
    }
}

// The loader goes on after a faulty event and reports in file order. The good event in the middle
// still counts in the index, so the second fault is at /events/2.
TEST_F(ScriptedInputLoaderTest, EveryFaultOfAFileIsReported) {
    ScriptedInputLoader::Result result = ScriptedInputLoader::Parse(
        Events(
            R"({"frame": 0, "action": "press", "at": [1, 1]}, {"frame": 1, "action": "press", "at": [1, 1]},
              {"frame": 2, "action": "key_down", "key": 5})"),
        "bot.json");
    EXPECT_FALSE(result.Ok());
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].pointer, "/events/0/frame");
    EXPECT_EQ(result.errors[1].pointer, "/events/2/key");
}

// The error must carry the path exactly as passed to LoadFile. The file name has to stay one that
// no test writes, since the temp directory is shared.
TEST_F(ScriptedInputLoaderTest, AMissingFileIsNamed) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "no-such.input.json").string();
    ScriptedInputLoader::Result result = ScriptedInputLoader::LoadFile(path);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].ToString(), path + " at /: there is no such file");
}

}  // namespace
