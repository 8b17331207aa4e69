/*
 * Runs a real SDL window on the offscreen driver and checks what it passes on to the rest of the
 * engine. Tests push SDL events into the queue, and the window turns them into engine input
 * events, a quit flag, a new screen size or the away state. They either pump the window directly
 * or install a live input source and step the runtime, which then drives the input service. The
 * clipboard backend and the pacing of swaps are covered too.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlInputSource.h"
#include "tests/support/RuntimeTest.h"

// Only to push the events a real device would send.
#include <SDL2/SDL.h>

#include <cstdlib>

namespace {

class SdlWindowTest : public testsupport::RuntimeTest {
protected:
    std::unique_ptr<engine::SdlWindow> window;

    void SetUp() override {
        // The final 0 leaves a driver already set in the environment alone, so the tests can be
        // run on another one. It has to be set before the window is opened, since SDL reads it
        // when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = engine::SdlWindow::Open(engine::SdlWindowSettings{}, error);
        // A machine that cannot open a window skips these tests with the reason instead of failing
        // them.
        if (!window) GTEST_SKIP() << error;
        // Offscreen windows never get keyboard focus; events pushed below must not depend on it.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The runtime goes first: an input source installed in it was built from a reference to
        // the window, so the window must outlive it.
        runtime = nullptr;
        window = nullptr;
    }

    // SDL copies the event into its queue, so passing a local is fine. SDL_PushEvent returns 1
    // only when the event was queued; 0 means a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which
    // is in window pixels with y growing downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(SdlWindowTest, OpensPortraitAndFeedsTheScreen) {
    EXPECT_EQ(window->DrawableWidth(), 540);
    EXPECT_EQ(window->DrawableHeight(), 960);
    EXPECT_EQ(engine::Screen::Width(), window->DrawableWidth());
    EXPECT_EQ(engine::Screen::Height(), window->DrawableHeight());
    EXPECT_FALSE(window->QuitRequested());
}

TEST_F(SdlWindowTest, ClipboardIsTheDesktopsWhileTheWindowIsOpen) {
    ASSERT_TRUE(engine::Clipboard::HasBackend());
    engine::Clipboard::SetText("level 3 seed 42");
    // SDL returns a copy that the caller owns, hence the SDL_free below.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "level 3 seed 42");
    SDL_free(text);
    SDL_SetClipboardText("from the desktop");
    EXPECT_EQ(engine::Clipboard::GetText(), "from the desktop");

    // Closing the window takes its backend away, so the clipboard no longer depends on SDL.
    window = nullptr;
    EXPECT_FALSE(engine::Clipboard::HasBackend());
}

TEST_F(SdlWindowTest, TranslatesDevicesWithYUpAndDropsCopiesAndRepeats) {
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 960));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    // In the 540 by 960 window x becomes 0.5 * 540 = 270, and y, turned upwards, (1 - 0.25) * 960
    // = 720.
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // held: repeated
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_0));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F5));  // not a game key

    std::vector<engine::InputEvent> events;
    window->PumpEvents(&events);

    using T = engine::InputEvent::Type;
    using D = engine::InputEvent::Device;
    struct Expected {
        T type;
        D device;
        int id;
        engine::Vector2 at;
        engine::Key key;
    };
    // Nine events were pushed and six are expected, in the same order: the touch's mouse copy, the
    // repeated W and F5 are dropped. Mouse y is flipped too, so 20 becomes 960 - 20 = 940. The
    // left button has id 0 and the right one id 1, while a finger keeps its SDL id.
    const Expected expected[] = {
        {T::PointerDown, D::Mouse, 0, {10, 940}, engine::Key::None},
        {T::PointerUp, D::Mouse, 1, {30, 0}, engine::Key::None},
        {T::PointerDown, D::Touch, 7, {270, 720}, engine::Key::None},
        {T::PointerUp, D::Touch, 7, {540, 0}, engine::Key::None},
        {T::KeyDown, D::Mouse, 0, {0, 0}, engine::Key::W},
        {T::KeyUp, D::Mouse, 0, {0, 0}, engine::Key::Digit0},
    };
    // An assert, because the loop indexes the expected array by the number of events received.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, expected[i].type);
        EXPECT_EQ(events[i].device, expected[i].device);
        EXPECT_EQ(events[i].id, expected[i].id);
        EXPECT_EQ(events[i].key, expected[i].key);
        // Key events have no meaningful position, so only pointer events are compared on it.
        if (events[i].type != T::KeyDown && events[i].type != T::KeyUp) {
            EXPECT_FLOAT_EQ(events[i].position.x, expected[i].at.x);
            EXPECT_FLOAT_EQ(events[i].position.y, expected[i].at.y);
        }
    }
}

TEST_F(SdlWindowTest, QuitAndResizeAreHandledByTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The fixture has no SDL handle of its own; the window is found through the GL context that is
    // current on this thread.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 400);
    std::vector<engine::InputEvent> events;
    window->PumpEvents(&events);
    EXPECT_TRUE(window->QuitRequested());
    // Quit and resize are consumed by the window and do not reach the list of input events.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(window->DrawableWidth(), 300);
    EXPECT_EQ(engine::Screen::Width(), 300);
    EXPECT_EQ(engine::Screen::Height(), 400);
}

TEST_F(SdlWindowTest, LiveSourceDrivesTheInputService) {
    engine::InputSystem::Install(*runtime, std::make_unique<engine::SdlInputSource>(*window));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    // One step pumps the queue and updates the input service, so the pushed events are visible
    // right after it.
    runtime->Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::A));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    // The press was at y = 60 from the top, which is 960 - 60 = 900 from the bottom.
    EXPECT_FLOAT_EQ(engine::Input::MousePosition().y, 900.0f);
}

}  // namespace

namespace {

TEST_F(SdlWindowTest, AReleaseAndAPressInOneFrameEndHeldForMouseAndFinger) {
    engine::InputSystem::Install(*runtime, std::make_unique<engine::SdlInputSource>(*window));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    runtime->Step();
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 60));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 60));
    runtime->Step();
    // Up and down are both reported for the same frame, and the held state follows the order of
    // the events.
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::Input::GetMouseButton(0)) << "the last event was a press";
    // Lets go of the mouse before the finger part; a button still held would make the last checks
    // pass without any touch.
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 60));
    runtime->Step();

    // A phone reuses the id of a finger that lifts and lands again.
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    runtime->Step();
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    runtime->Step();
    // Fingers are read through mouse button 0 here, so a touch goes through the same queries as a
    // click.
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
}

TEST_F(SdlWindowTest, LosingFocusMinimisingOrTheBackgroundSendTheGameAwayUntilItIsBack) {
    struct Step {
        Uint32 type;
        Uint8 windowEvent;
        bool away;
    };
    // The rows build on each other, as the window is not reset between them. Being minimised and
    // lacking focus are separate reasons to be away: after both, restoring removes only the first,
    // and the game is back once focus returns.
    const Step steps[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},  // still without focus
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    EXPECT_FALSE(window->Away());
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++i);
        SDL_Event e{};
        e.type = step.type;
        e.window.event = step.windowEvent;
        Push(e);
        // With no list to fill, the pump still handles the window's own events.
        window->PumpEvents(nullptr);
        EXPECT_EQ(window->Away(), step.away);
    }
}

TEST_F(SdlWindowTest, SwapsThatComeFasterThanTheDisplayArePacedToIt) {
    // The offscreen driver takes vsync but never waits for it.
    for (int i = 0; i < 40; ++i) window->Swap();
    // Swaps that return too quickly make the window stop counting on vsync and fall back to a rate
    // of its own, which must be above zero.
    EXPECT_FALSE(window->HasVsync());
    EXPECT_GT(window->PacedRate(), 0);
}

}  // namespace
