/*
 * Fills the caller's event list by pumping the window's events.
 */
#include "engine/platform/SdlInputSource.h"

#include "engine/platform/SdlWindow.h"

namespace engine {

void SdlInputSource::Poll(std::vector<InputEvent>& events) { window_->PumpEvents(&events); }

}  // namespace engine
