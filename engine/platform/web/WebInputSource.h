#pragma once

#include "engine/input/InputSource.h"

namespace engine {

class WebCanvas;

// The live input source in the browser: the page's mouse, touches and keys, as the canvas queued
// them since the last frame. The canvas must outlive it (open it before the runtime that owns the
// input system).
class WebInputSource : public InputSource {
public:
    explicit WebInputSource(WebCanvas& canvas) : canvas_(&canvas) {}
    void Poll(std::vector<InputEvent>& events) override;

private:
    WebCanvas* canvas_;
};

}  // namespace engine
