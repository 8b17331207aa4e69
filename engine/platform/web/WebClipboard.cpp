#if defined(__EMSCRIPTEN__)

#include "engine/platform/web/WebClipboard.h"

#include "engine/platform/Clipboard.h"

#include <emscripten/emscripten.h>

#include <string>

namespace engine {

namespace {

// The page keeps the text known to be on the clipboard: the game's last copy or the player's last
// paste into the page.
// clang-format off
EM_JS(int, ListenToClipboard, (), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    if (!Module.antswarmClipboard) {
        Module.antswarmClipboard = {text: ""};
        document.addEventListener('paste', function(e) {
            if (e.clipboardData) Module.antswarmClipboard.text = e.clipboardData.getData('text/plain');
        });
    }
    return 1;
});

EM_JS(void, CopyToClipboard, (const char* text), {
    var copy = UTF8ToString(text);
    Module.antswarmClipboard.text = copy;
    // Refused when the page has no focus or no permission: the game keeps the text either way.
    navigator.clipboard.writeText(copy).catch(function() {});
});

EM_JS(int, ClipboardBytes, (), { return lengthBytesUTF8(Module.antswarmClipboard.text) + 1; });

EM_JS(void, ReadClipboard, (char* out, int size), { stringToUTF8(Module.antswarmClipboard.text, out, size); });
// clang-format on

std::string PastedText() {
    std::string text(static_cast<std::size_t>(ClipboardBytes()), '\0');
    ReadClipboard(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

}  // namespace

bool WebClipboard::Install() {
    if (ListenToClipboard() == 0) return false;
    Clipboard::SetBackend([](const std::string& text) { CopyToClipboard(text.c_str()); }, PastedText);
    return true;
}

void WebClipboard::Remove() { Clipboard::SetBackend({}, {}); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
