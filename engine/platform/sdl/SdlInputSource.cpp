/*
 * Polling drains the window's event queue into the caller's list.
 */
#include "engine/platform/sdl/SdlInputSource.h"

#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

void SdlInputSource::Poll(std::vector<InputEvent>& events) { window_->PumpEvents(&events); }

}  // namespace engine
