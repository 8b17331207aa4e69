#include "engine/storage/SettingsSystem.h"

namespace engine {

// A failed save is logged by the store and tried again next frame.
void SettingsSystem::EndFrame() { store_.Commit(); }

void SettingsSystem::Shutdown() { store_.Commit(); }

}  // namespace engine
