#pragma once

namespace engine {

// Registers the runtime's own types for content: GameObject (with its SetActive operation, so a
// binding to an object can show or hide it), Component (SetEnabled) and Transform. Called by
// ContentLibrary; safe to call again.
void RegisterCoreTypes();

}  // namespace engine
