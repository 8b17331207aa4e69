#pragma once

#include "engine/storage/SettingsStore.h"

#include <string>
#include <string_view>

namespace engine {

// The process-wide stored settings the game's code reads and writes. They go to the store the
// application installs with Use; with none installed, to a store in memory, so tests and tools
// always have one. The runtime's shutdown goes back to a fresh, empty store in memory.
class Settings {
public:
    // Routes every call to `store` (not owned; it must outlive its use); none goes back to the
    // in-memory store.
    static void Use(SettingsStore* store);
    // The store calls go to; the in-memory one is replaced when the runtime shuts down, so do not
    // keep the reference across that.
    static SettingsStore& Current();

    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static bool DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
    static std::size_t DeleteKeysStartingWith(std::string_view prefix) {
        return Current().DeleteKeysStartingWith(prefix);
    }
    static void DeleteAll() { Current().DeleteAll(); }
};

}  // namespace engine
