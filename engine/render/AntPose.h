#pragma once

namespace engine {

// Where an ant is in its animations, as the vertex shader reads it: every copy of the ant mesh
// carries its own pose, so a whole swarm moves in one instanced draw. The animation controller
// writes it every frame; all values are plain numbers so the renderer can pack them as two vec4s.
struct AntPose {
    float runPhase = 0.0f;   // radians through the leg cycle; grows with time times run speed
    float runAmount = 0.0f;  // 0 standing .. 1 full stride (leg swing and body bob)
    float strike = 0.0f;     // 0 rest .. 1 head thrust forward (an attack)
    float nibble = 0.0f;     // 0 rest .. 1 mandibles closed and head dipped (shredding)
    float hitFlash = 0.0f;   // 0 none .. 1 fully white (just hit)
    float death = 0.0f;      // 0 alive .. 1 rolled on its back and flattened
    float scale = 1.0f;      // overall size; the spawn pop overshoots it
    float sink = 0.0f;       // metres sunk into the ground (entering the colony)
};

}  // namespace engine
