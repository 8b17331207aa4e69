/*
 * Picks the store behind the static settings calls: the installed pointer, which is not owned, or
 * the owned in-memory store while that pointer is null. Both are function-local statics, so they
 * exist from their first use.
 */
#include "engine/storage/Settings.h"

#include "engine/core/StaticState.h"

#include <memory>

namespace engine {

namespace {

SettingsStore*& Installed() {
    static SettingsStore* installed = nullptr;
    return installed;
}

std::unique_ptr<SettingsStore>& InMemory() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
    return store;
}

const StaticReset settingsReset{[] {
    Installed() = nullptr;
    InMemory() = std::make_unique<SettingsStore>();
}};

}  // namespace

void Settings::Use(SettingsStore* store) { Installed() = store; }

SettingsStore& Settings::Current() {
    SettingsStore* installed = Installed();
    return installed != nullptr ? *installed : *InMemory();
}

}  // namespace engine
