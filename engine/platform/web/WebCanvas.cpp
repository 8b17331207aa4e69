#if defined(__EMSCRIPTEN__)

#include "engine/platform/web/WebCanvas.h"

#include "engine/platform/Screen.h"
#include "engine/platform/web/WebClipboard.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's place on the page in CSS pixels (left, top, width, height); false without one.
// clang-format off
EM_JS(int, CanvasRect, (double* out), {
    var canvas = document.querySelector('#canvas');
    if (!canvas) return 0;
    var rect = canvas.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = rect.left;
    HEAPF64[(out >> 3) + 1] = rect.top;
    HEAPF64[(out >> 3) + 2] = rect.width;
    HEAPF64[(out >> 3) + 3] = rect.height;
    return 1;
});

// Whether the main pointer is a finger: the page is on a phone or a tablet.
EM_JS(int, OnTouchScreen, (), {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

// A right click is the game's secondary button, not the page's menu.
EM_JS(void, KeepContextMenuOff, (), {
    var canvas = document.querySelector('#canvas');
    if (canvas) canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
});
// clang-format on

struct CanvasRectangle {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

bool ReadRect(CanvasRectangle& rect) {
    double values[4] = {0.0, 0.0, 0.0, 0.0};
    if (CanvasRect(values) == 0) return false;
    rect = CanvasRectangle{values[0], values[1], values[2], values[3]};
    return true;
}

CanvasRectangle CurrentRect() {
    CanvasRectangle rect;
    ReadRect(rect);
    return rect;
}

}  // namespace

struct WebCanvasHandlers {
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        using Action = WebEventTranslator::MouseAction;
        const Action action = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Action::Down
                              : type == EMSCRIPTEN_EVENT_MOUSEUP ? Action::Up
                                                                 : Action::Move;
        // Moves and releases are heard on the whole window, so a drag can leave the canvas.
        const CanvasRectangle rect = CurrentRect();
        canvas->translator_.OnMouse(action, event->button, static_cast<double>(event->clientX) - rect.left,
                                    static_cast<double>(event->clientY) - rect.top, event->timestamp);
        // A press on the canvas selects no text and starts no drag of the page.
        return action == Action::Down ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        using Action = WebEventTranslator::TouchAction;
        const Action action = type == EMSCRIPTEN_EVENT_TOUCHSTART    ? Action::Start
                              : type == EMSCRIPTEN_EVENT_TOUCHEND    ? Action::End
                              : type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? Action::Cancel
                                                                     : Action::Move;
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (!touch.isChanged) continue;
            canvas->translator_.OnTouch(action, touch.identifier, static_cast<double>(touch.targetX),
                                        static_cast<double>(touch.targetY), event->timestamp);
        }
        // Handled here: no scrolling or zooming of the page, and no mouse copies of the touch.
        return EM_TRUE;
    }

    static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* event, void* data) {
        auto* canvas = static_cast<WebCanvas*>(data);
        const bool used =
            canvas->translator_.OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->repeat != 0);
        // The browser keeps its shortcuts (reload, copy, closing the tab).
        return used && !event->ctrlKey && !event->metaKey ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        static_cast<WebCanvas*>(data)->hidden_ = event->hidden != 0;
        return EM_FALSE;
    }

    static void Install(WebCanvas* canvas, EM_BOOL (*mouse)(int, const EmscriptenMouseEvent*, void*),
                        EM_BOOL (*touch)(int, const EmscriptenTouchEvent*, void*),
                        EM_BOOL (*key)(int, const EmscriptenKeyboardEvent*, void*),
                        EM_BOOL (*visibility)(int, const EmscriptenVisibilityChangeEvent*, void*)) {
        const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
        emscripten_set_mousedown_callback(kCanvas, canvas, EM_FALSE, mouse);
        emscripten_set_mousemove_callback(window, canvas, EM_FALSE, mouse);
        emscripten_set_mouseup_callback(window, canvas, EM_FALSE, mouse);
        emscripten_set_touchstart_callback(kCanvas, canvas, EM_FALSE, touch);
        emscripten_set_touchmove_callback(kCanvas, canvas, EM_FALSE, touch);
        emscripten_set_touchend_callback(kCanvas, canvas, EM_FALSE, touch);
        emscripten_set_touchcancel_callback(kCanvas, canvas, EM_FALSE, touch);
        emscripten_set_keydown_callback(window, canvas, EM_FALSE, key);
        emscripten_set_keyup_callback(window, canvas, EM_FALSE, key);
        emscripten_set_visibilitychange_callback(canvas, EM_FALSE, visibility);
    }
};

std::unique_ptr<WebCanvas> WebCanvas::Open(std::string& error) {
    CanvasRectangle rect;
    if (!ReadRect(rect)) {
        error = "no canvas: the page has no element '#canvas' to draw in";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->geometry_.SetTouchScreen(OnTouchScreen() != 0);
    // A canvas not laid out yet starts at its own size; the next frames follow its layout.
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    canvas->geometry_.Set(width, height, 1.0);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Drawn like the desktop window: opaque, a depth buffer, no multisampling. The screenshot is
    // read inside the frame, so the drawing buffer need not outlive it.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    // Software WebGL (no GPU) is slow but draws right: take it.
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    canvas->context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (canvas->context_ <= 0) {
        error = "no WebGL 2: the browser could not make a WebGL 2 context on the canvas";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(canvas->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "no WebGL 2: the canvas's context could not be made current";
        return nullptr;
    }
    canvas->FollowLayout();
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        canvas->hidden_ = visibility.hidden != 0;
    WebCanvasHandlers::Install(canvas.get(), WebCanvasHandlers::Mouse, WebCanvasHandlers::Touch,
                               WebCanvasHandlers::Key, WebCanvasHandlers::Visibility);
    KeepContextMenuOff();
    WebClipboard::Install();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ <= 0) return;
    WebClipboard::Remove();
    WebCanvasHandlers::Install(this, nullptr, nullptr, nullptr, nullptr);
    emscripten_webgl_destroy_context(context_);
}

void WebCanvas::PumpEvents(std::vector<InputEvent>* input) {
    FollowLayout();
    std::vector<InputEvent> dropped;
    translator_.TakeEvents(input != nullptr ? *input : dropped);
}

void WebCanvas::FollowLayout() {
    CanvasRectangle rect;
    // A hidden canvas has no size: keep the last real one.
    if (ReadRect(rect)) geometry_.Set(rect.width, rect.height, emscripten_get_device_pixel_ratio());
    const int width = geometry_.DrawableWidth();
    const int height = geometry_.DrawableHeight();
    if (width != canvasWidth_ || height != canvasHeight_) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
        canvasWidth_ = width;
        canvasHeight_ = height;
    }
    // Asked of Screen itself, which a new runtime sets back to its defaults.
    if (Screen::Width() != width || Screen::Height() != height) {
        Screen::SetSize(width, height);
        // A page has no notch of its own: all of the canvas is safe.
        Screen::SetSafeArea(Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    }
    if (Screen::Dpi() != geometry_.Dpi()) Screen::SetDpi(geometry_.Dpi());
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
