/*
 * Keeps one process-wide state with a text and a pair of backend functions, made on first use.
 * Reads and writes go to the backend when both functions are set, otherwise to the text. A
 * StaticReset object holds the call that puts the state back to empty.
 */
#include "engine/platform/Clipboard.h"

#include <utility>

#include "engine/core/StaticState.h"

namespace engine {

namespace {

struct ClipboardState {
    std::string text;
    Clipboard::SetTextFunction setText;
    Clipboard::GetTextFunction getText;
};

ClipboardState& CurrentClipboard() {
    static ClipboardState state;
    return state;
}

const StaticReset clipboardReset{[] { Clipboard::Reset(); }};

}  // namespace

void Clipboard::SetText(std::string text) {
    ClipboardState& state = CurrentClipboard();
    if (HasBackend()) {
        // The in-memory text is not touched, so it comes back unchanged once the backend is
        // removed.
        state.setText(text);
        return;
    }
    state.text = std::move(text);
}

std::string Clipboard::GetText() {
    const ClipboardState& state = CurrentClipboard();
    if (HasBackend()) return state.getText();
    return state.text;
}

void Clipboard::SetBackend(SetTextFunction setText, GetTextFunction getText) {
    ClipboardState& state = CurrentClipboard();
    if (!setText || !getText) {
        state.setText = nullptr;
        state.getText = nullptr;
        return;
    }
    state.setText = std::move(setText);
    state.getText = std::move(getText);
}

bool Clipboard::HasBackend() {
    const ClipboardState& state = CurrentClipboard();
    return state.setText && state.getText;
}

void Clipboard::Reset() { CurrentClipboard() = ClipboardState{}; }

}  // namespace engine
