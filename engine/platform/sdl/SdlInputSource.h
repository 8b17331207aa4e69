#pragma once

#include "engine/input/InputSource.h"

namespace engine {

class SdlWindow;

// The live input source: the window's mouse, first touches and keys. The window must outlive it
// (open the window before the runtime that owns the input system).
class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(SdlWindow& window) : window_(&window) {}
    void Poll(std::vector<InputEvent>& events) override;

private:
    SdlWindow* window_;
};

}  // namespace engine
