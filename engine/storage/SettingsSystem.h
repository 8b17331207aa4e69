#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

// Saves a settings store at the end of every frame (after destroyed objects are gone, so their
// last writes belong to the frame) and once more when the runtime shuts down. Add it after the
// other systems, so that writes made in their EndFrame are saved in the same frame.
class SettingsSystem : public RuntimeSystem {
public:
    // `store` is not owned and must outlive the runtime; install the same one with Settings::Use.
    explicit SettingsSystem(SettingsStore& store) : store_(store) {}

    void EndFrame() override;
    void Shutdown() override;

private:
    SettingsStore& store_;
};

}  // namespace engine
