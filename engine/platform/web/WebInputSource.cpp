/*
 * Hands each Poll straight to the canvas, which fills the caller's event list.
 */
#if defined(__EMSCRIPTEN__)

#include "engine/platform/web/WebInputSource.h"

#include "engine/platform/web/WebCanvas.h"

namespace engine {

void WebInputSource::Poll(std::vector<InputEvent>& events) { canvas_->PumpEvents(&events); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
