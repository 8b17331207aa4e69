#pragma once

namespace engine {

// The constants of angles, at the precision of the floats the runtime turns with.
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace engine
