#pragma once

namespace engine {

// In builds with AddressSanitizer, keeps the OpenGL driver's libraries mapped once a context
// exists. The driver unloads them when the last context goes, and then the leak checker at exit
// sees the driver's own long-lived allocations without the globals that held them, and without
// names to suppress them by. Nothing happens in other builds.
void PinGraphicsDrivers();

}  // namespace engine
