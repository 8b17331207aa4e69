#pragma once

namespace engine {

// A backend the frame calls at its fixed moments (input, physics, drawing, scene loading). Each
// hook does nothing unless overridden; the runtime owns its systems and calls them in the order
// they were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Frame step 1: read this frame's input.
    virtual void BeginFrame() {}
    // Frame step 3, once per physics step, after every component's FixedUpdate: push moved
    // transforms, step the world, write bodies back, report trigger contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Frame step 7: draw the scene, then the UI.
    virtual void Draw() {}
    // Frame step 9, after destroyed objects are gone: advance asynchronous loads.
    virtual void EndFrame() {}
    // The runtime is shutting down; all scene objects are already destroyed.
    virtual void Shutdown() {}
};

}  // namespace engine
