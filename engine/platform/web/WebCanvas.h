#pragma once

#include "engine/input/InputEvent.h"
#include "engine/platform/web/CanvasGeometry.h"
#include "engine/platform/web/WebEventTranslator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The page's canvas and its WebGL 2 context: the browser's counterpart of SdlWindow. It keeps the
// canvas's drawable at its laid-out size times the device pixel ratio, feeds Screen from it, and
// turns the page's mouse, touch and key events into input events (WebEventTranslator). The page
// owns the frame loop, presents each frame when the frame callback returns, and is never closed
// by the game. Built only for the browser; one canvas per page.
class WebCanvas {
public:
    // The page's canvas ("#canvas") with a WebGL 2 context made current, or null with a one-line
    // reason in `error` (no such element, no WebGL 2).
    static std::unique_ptr<WebCanvas> Open(std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Follows the canvas's size, then appends the input queued since the last call to `input`
    // (dropped when it is null). Call once per frame, before the frame reads input.
    void PumpEvents(std::vector<InputEvent>* input);
    // Nothing to do: the browser shows the frame once the frame callback returns.
    void Swap() {}
    // True while the page is hidden (another tab, a minimised window, a phone's home screen).
    bool Away() const { return hidden_; }
    // A page is never closed by the game's own window.
    bool QuitRequested() const { return false; }
    // The drawable in pixels: what the renderer draws to and what Screen reports.
    int DrawableWidth() const { return geometry_.DrawableWidth(); }
    int DrawableHeight() const { return geometry_.DrawableHeight(); }

private:
    // The browser's event handlers, in the source file: they feed the translator.
    friend struct WebCanvasHandlers;

    WebCanvas() : translator_(geometry_) {}
    // Takes the canvas's laid-out size and pixel ratio, resizing the drawable and Screen when
    // they changed. Asked every frame: a page can resize the canvas without resizing the window.
    void FollowLayout();

    CanvasGeometry geometry_;
    WebEventTranslator translator_;
    std::intptr_t context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int canvasWidth_ = 0;        // the canvas element's pixel size, as last set
    int canvasHeight_ = 0;
    bool hidden_ = false;
};

}  // namespace engine
