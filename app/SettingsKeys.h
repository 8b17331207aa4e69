#pragma once

namespace KelvoKit {

// The stored-settings keys that more than one part of the game builds on. Arrays rather than
// string views so that `id + SettingsKeys::AmountPostfix` works as written.
struct SettingsKeys {
    SettingsKeys() = delete;

    // int: the 1-based number of the level to play.
    static constexpr char CurrentLevelNumber[] = "CUR_LEVEL_NUMBER";
    // Put after an observable value's id: its stored amount (float).
    static constexpr char AmountPostfix[] = "_AMOUNT";
    // Put after an observable value's id: its stored cap (float).
    static constexpr char CapValuePostfix[] = "_CAP_VALUE";
};

}  // namespace KelvoKit
