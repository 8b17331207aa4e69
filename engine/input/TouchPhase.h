#pragma once

namespace engine {

// Where a finger is in its life, as seen in one frame.
enum class TouchPhase {
    Began,       // touched down this frame (also when it lifts again within the same frame: see Ended)
    Moved,       // held, and moved this frame
    Stationary,  // held, and did not move this frame
    Ended,       // lifted this frame; gone next frame. Wins over Began for a tap inside one frame.
    Canceled,    // the system took the finger away (a call, a gesture); gone next frame
};

}  // namespace engine
