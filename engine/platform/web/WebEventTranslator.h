#pragma once

#include "engine/input/InputEvent.h"
#include "engine/platform/web/CanvasGeometry.h"

#include <string_view>
#include <vector>

namespace engine {

// Turns the page's mouse, touch and key events into the input events the SDL window gives, so
// the input service cannot tell a browser from the desktop. Positions arrive in CSS pixels from
// the canvas's top-left corner, with the event's time stamp in milliseconds.
//
// Mouse and touch are kept apart as on the desktop: the page asks the browser not to copy touches
// into mouse events, and any copies that come anyway (a mouse press or hover during a touch or
// within a second after it) are dropped. A mouse button pressed on the canvas is followed
// wherever the pointer goes until it is released; a hover off the canvas is not reported.
class WebEventTranslator {
public:
    enum class MouseAction { Down, Move, Up };
    enum class TouchAction { Start, Move, End, Cancel };

    // How long after a touch mouse events are taken for the browser's copies of it.
    static constexpr double kTouchEchoMilliseconds = 1000.0;

    explicit WebEventTranslator(const CanvasGeometry& geometry) : geometry_(&geometry) {}

    // `domButton` as MouseEvent.button numbers it: 0 main, 1 middle, 2 secondary.
    void OnMouse(MouseAction action, int domButton, double cssX, double cssY, double milliseconds);
    // One finger that changed, by its Touch.identifier.
    void OnTouch(TouchAction action, long identifier, double cssX, double cssY, double milliseconds);
    // `code` is KeyboardEvent.code (the physical key, so WASD stays put on any layout). True when
    // the key is one the game uses: the page should then leave it alone (no scrolling on arrows
    // or space).
    bool OnKey(bool down, std::string_view code, bool repeat);

    // Moves the events gathered since the last call to the end of `events`, oldest first.
    void TakeEvents(std::vector<InputEvent>& events);

    // The game key of a KeyboardEvent.code ("KeyW", "Digit7", "ArrowUp", "ShiftLeft"), or None.
    static Key KeyFromCode(std::string_view code);

private:
    bool IsTouchEcho(double milliseconds) const;

    const CanvasGeometry* geometry_;
    std::vector<InputEvent> events_;
    unsigned buttonsDown_ = 0;  // bit per game button
    int fingersDown_ = 0;
    double lastTouch_ = -kTouchEchoMilliseconds;
};

}  // namespace engine
