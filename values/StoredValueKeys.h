#pragma once

namespace KelvoKit {

// The stored-settings keys of observable values. Arrays rather than string views so that
// `id + StoredValueKeys::AmountPostfix` works as written.
struct StoredValueKeys {
    StoredValueKeys() = delete;

    // Put after an observable value's id: its stored amount (float).
    static constexpr char AmountPostfix[] = "_AMOUNT";
    // Put after an observable value's id: its stored cap (float).
    static constexpr char CapValuePostfix[] = "_CAP_VALUE";
};

}  // namespace KelvoKit
