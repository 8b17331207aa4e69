#pragma once

#include "values/StoredValueKeys.h"

namespace KelvoKit {

// The stored-settings keys that more than one part of the game builds on. Arrays rather than
// string views so that `std::to_string(n) + SettingsKeys::CurrentLevelNumber` works as written.
struct SettingsKeys {
    SettingsKeys() = delete;

    // int: the 1-based number of the level to play.
    static constexpr char CurrentLevelNumber[] = "CUR_LEVEL_NUMBER";
    // The values' own keys, which the values layer owns (see StoredValueKeys).
    static constexpr const auto& AmountPostfix = StoredValueKeys::AmountPostfix;
    static constexpr const auto& CapValuePostfix = StoredValueKeys::CapValuePostfix;
};

}  // namespace KelvoKit
