// The browser's events as input events: pixels, buttons, touches and keys as the SDL window gives them.
#include "engine/platform/web/CanvasGeometry.h"
#include "engine/platform/web/WebEventTranslator.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using engine::CanvasGeometry;
using engine::InputEvent;
using engine::Key;
using engine::Vector2;
using engine::WebEventTranslator;
using Mouse = WebEventTranslator::MouseAction;
using Touch = WebEventTranslator::TouchAction;

TEST(CanvasGeometryTest, DrawableIsTheCssSizeTimesThePixelRatio) {
    struct Case {
        double cssWidth, cssHeight, ratio;
        bool touchScreen;
        int width, height;
        float dpi;
    };
    // A desktop screen counts 96 dots per inch and a touch screen 160 for each unit of pixel
    // ratio, so 3 x 160 gives 480 and 2.625 x 160 gives 420. Sizes round to the nearest pixel:
    // 412.5 x 2.625 is 1082.8, hence 1083, and 915.2 x 2.625 is 2402.4, hence 2402.
    const Case cases[] = {
        {540, 960, 1.0, false, 540, 960, 96.0f},
        {360, 640, 3.0, true, 1080, 1920, 480.0f},        // a phone's page: 2.25 x 4 inches
        {412.5, 915.2, 2.625, true, 1083, 2402, 420.0f},  // rounded as the browser rounds its backing store
        {300, 150, 0.0, false, 300, 150, 96.0f},          // no ratio reported: one pixel per CSS pixel
    };
    for (const Case& c : cases) {
        CanvasGeometry geometry;
        geometry.SetTouchScreen(c.touchScreen);
        ASSERT_TRUE(geometry.Set(c.cssWidth, c.cssHeight, c.ratio));
        EXPECT_EQ(geometry.DrawableWidth(), c.width) << c.cssWidth << " x " << c.ratio;
        EXPECT_EQ(geometry.DrawableHeight(), c.height) << c.cssHeight << " x " << c.ratio;
        EXPECT_FLOAT_EQ(geometry.Dpi(), c.dpi) << c.ratio;
    }
}

TEST(CanvasGeometryTest, HiddenCanvasKeepsTheLastSize) {
    CanvasGeometry geometry;
    ASSERT_TRUE(geometry.Set(400, 800, 2.0));
    // A size with a side of zero or less is refused as a whole: Set returns false and the drawable
    // stays at 400 x 2 by 800 x 2.
    EXPECT_FALSE(geometry.Set(0, 0, 2.0));
    EXPECT_FALSE(geometry.Set(400, -1, 2.0));
    EXPECT_EQ(geometry.DrawableWidth(), 800);
    EXPECT_EQ(geometry.DrawableHeight(), 1600);
}

TEST(CanvasGeometryTest, CssPointsBecomePixelsFromTheBottomLeft) {
    CanvasGeometry geometry;
    ASSERT_TRUE(geometry.Set(360, 640, 3.0));
    EXPECT_EQ(geometry.ToPixels(0, 0), Vector2(0.0f, 1920.0f));      // top-left
    EXPECT_EQ(geometry.ToPixels(360, 640), Vector2(1080.0f, 0.0f));  // bottom-right
    // CSS counts y downwards and the pixels count it upwards, so y becomes (640 - 40) x 3 = 1800
    // while x is just 100 x 3.
    EXPECT_EQ(geometry.ToPixels(100, 40), Vector2(300.0f, 1800.0f));
    EXPECT_TRUE(geometry.Contains(0, 0));
    // The far edge is outside: with a width of 360 the last column belongs to x just below 360,
    // whereas 0 is inside.
    EXPECT_FALSE(geometry.Contains(360, 10));
    EXPECT_FALSE(geometry.Contains(-1, 10));
}

class WebEventTranslatorTest : public ::testing::Test {
protected:
    // The drawable is 200 x 400 pixels, so in the tests below CSS (10, 10) becomes (20, 380). The
    // size is set after the translator was built, which therefore has to see later changes to the
    // geometry.
    void SetUp() override { ASSERT_TRUE(geometry.Set(100, 200, 2.0)); }

    // Taking empties the translator's queue, so a test that wants the whole sequence has to take
    // it once, after its last call.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> events;
        translator.TakeEvents(events);
        return events;
    }

    // Must stay declared before the translator: members are initialised in this order, and the
    // translator is built from the geometry.
    CanvasGeometry geometry;
    WebEventTranslator translator{geometry};
};

void ExpectEvent(const InputEvent& event, InputEvent::Type type, InputEvent::Device device, int id,
                 Vector2 at) {
    EXPECT_EQ(event.type, type);
    EXPECT_EQ(event.device, device);
    EXPECT_EQ(event.id, id);
    EXPECT_EQ(event.position, at);
}

TEST_F(WebEventTranslatorTest, DragThatLeavesTheCanvasIsFollowedToItsRelease) {
    translator.OnMouse(Mouse::Move, 0, 150, 10, 0);  // hovering off the canvas: not reported
    translator.OnMouse(Mouse::Move, 0, 10, 10, 1);
    translator.OnMouse(Mouse::Down, 0, 10, 10, 2);
    // With the button held, a move is reported even beyond the 100 x 200 canvas, and its position
    // is not clamped: (150, 250) becomes (300, (200 - 250) x 2 = -100).
    translator.OnMouse(Mouse::Move, 0, 150, 250, 3);
    translator.OnMouse(Mouse::Up, 0, 150, 250, 4);
    // The release ended the drag, so this move is plain hovering off the canvas again and adds no
    // event.
    translator.OnMouse(Mouse::Move, 0, 150, 250, 5);

    const std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 4u);
    using T = InputEvent::Type;
    const auto mouse = InputEvent::Device::Mouse;
    ExpectEvent(events[0], T::PointerMove, mouse, 0, Vector2(20.0f, 380.0f));
    ExpectEvent(events[1], T::PointerDown, mouse, 0, Vector2(20.0f, 380.0f));
    ExpectEvent(events[2], T::PointerMove, mouse, 0, Vector2(300.0f, -100.0f));
    ExpectEvent(events[3], T::PointerUp, mouse, 0, Vector2(300.0f, -100.0f));
    EXPECT_TRUE(Take().empty()) << "taken events are gone";
}

TEST_F(WebEventTranslatorTest, ButtonsAreNumberedAsOnTheDesktop) {
    // The browser numbers the middle button 1 and the secondary one 2; the events carry them the
    // other way round, as 2 and 1.
    translator.OnMouse(Mouse::Down, 1, 5, 5, 0);  // middle
    translator.OnMouse(Mouse::Down, 2, 5, 5, 0);  // secondary
    translator.OnMouse(Mouse::Down, 3, 5, 5, 0);  // back: not a game button
    // A release counts only if its press was reported, so the game does not get an up without a
    // down.
    translator.OnMouse(Mouse::Up, 0, 5, 5, 0);    // never pressed here
    translator.OnMouse(Mouse::Up, 2, 5, 5, 0);
    const std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].id, 2);
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[2].id, 1);
}

TEST_F(WebEventTranslatorTest, TouchesAreTouchesAndTheirMouseCopiesAreDropped) {
    // The browser's touch identifiers become the event ids unchanged, which is how the game tells
    // two fingers apart.
    translator.OnTouch(Touch::Start, 7, 50, 100, 1000);
    translator.OnTouch(Touch::Start, 9, 10, 20, 1010);
    translator.OnMouse(Mouse::Down, 0, 50, 100, 1020);  // while fingers are down
    translator.OnTouch(Touch::Move, 7, 60, 100, 1030);
    // One finger's cancel must not end the other's touch: finger 7 still gets its own release
    // afterwards.
    translator.OnTouch(Touch::Cancel, 9, 0, 0, 1040);
    translator.OnTouch(Touch::End, 7, 60, 100, 1050);
    translator.OnMouse(Mouse::Move, 0, 60, 100, 1060);  // the browser's copies just after
    translator.OnMouse(Mouse::Down, 0, 60, 100, 1070);
    translator.OnMouse(Mouse::Up, 0, 60, 100, 1080);
    // The window is counted from the end of the last touch at 1050, and its far end is open: a
    // press exactly kTouchEchoMilliseconds later is a real mouse again.
    translator.OnMouse(Mouse::Down, 0, 60, 100, 1050 + WebEventTranslator::kTouchEchoMilliseconds);

    const std::vector<InputEvent> events = Take();
    // Ten calls give six events: the five touch calls and the last mouse press. The four mouse
    // calls at 1020, 1060, 1070 and 1080 are dropped.
    ASSERT_EQ(events.size(), 6u);
    using T = InputEvent::Type;
    const auto touch = InputEvent::Device::Touch;
    ExpectEvent(events[0], T::PointerDown, touch, 7, Vector2(100.0f, 200.0f));
    ExpectEvent(events[1], T::PointerDown, touch, 9, Vector2(20.0f, 360.0f));
    ExpectEvent(events[2], T::PointerMove, touch, 7, Vector2(120.0f, 200.0f));
    EXPECT_EQ(events[3].type, T::PointerCancel);
    EXPECT_EQ(events[3].id, 9);
    ExpectEvent(events[4], T::PointerUp, touch, 7, Vector2(120.0f, 200.0f));
    ExpectEvent(events[5], T::PointerDown, InputEvent::Device::Mouse, 0, Vector2(120.0f, 200.0f));
}

TEST_F(WebEventTranslatorTest, MouseReleaseIsKeptEvenRightAfterATouch) {
    translator.OnMouse(Mouse::Down, 0, 10, 10, 0);
    translator.OnTouch(Touch::Start, 1, 20, 20, 100);
    translator.OnTouch(Touch::End, 1, 20, 20, 200);
    // This comes only 100 ms after the touch ended, but it belongs to a press already reported.
    // Dropping it would leave the game with a button held down for good.
    translator.OnMouse(Mouse::Up, 0, 10, 10, 300);
    const std::vector<InputEvent> events = Take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events.back().type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events.back().device, InputEvent::Device::Mouse);
}

TEST_F(WebEventTranslatorTest, PhysicalKeysMapToGameKeys) {
    struct Case {
        std::string_view code;
        Key key;
    };
    // A code must match whole and in its exact case, so "Keya" and "KeyAB" are no keys although
    // they begin like "KeyA". Both Enter keys share one game key, while the left and right
    // modifiers stay apart.
    const Case cases[] = {
        {"KeyA", Key::A},
        {"KeyW", Key::W},
        {"KeyZ", Key::Z},
        {"Digit0", Key::Digit0},
        {"Digit9", Key::Digit9},
        {"ArrowUp", Key::Up},
        {"ArrowLeft", Key::Left},
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl},
        {"AltRight", Key::RightAlt},
        {"F5", Key::None},
        {"Keya", Key::None},
        {"KeyAB", Key::None},
        {"Numpad1", Key::None},
        {"", Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(WebEventTranslator::KeyFromCode(c.code), c.key) << c.code;
}

TEST_F(WebEventTranslatorTest, KeysTheGameUsesAreClaimedAndRepeatsAreNotReported) {
    EXPECT_TRUE(translator.OnKey(true, "ArrowUp", false));
    // The result says whether the key is the game's, not whether an event was made: a repeat is
    // claimed as well but adds nothing to the queue.
    EXPECT_TRUE(translator.OnKey(true, "ArrowUp", true));
    EXPECT_TRUE(translator.OnKey(false, "ArrowUp", false));
    EXPECT_FALSE(translator.OnKey(true, "F5", false)) << "the browser's own keys stay the browser's";
    const std::vector<InputEvent> events = Take();
    // Four calls leave two events, the first press and the release; the repeat and F5 leave none.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, Key::Up);
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
}

}  // namespace
