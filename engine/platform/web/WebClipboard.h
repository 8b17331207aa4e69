#pragma once

namespace engine {

// The game's clipboard in the browser. Copying goes to the system clipboard through the page's
// asynchronous clipboard (where the browser offers it: a secure page, focused); the browser gives
// no page a way to read the clipboard at will, so reading gives what the game copied last or what
// the player pasted into the page last. Without the asynchronous clipboard, the in-memory one
// stays. Built only for the browser; the canvas installs it while it is open.
class WebClipboard {
public:
    // Routes Clipboard through the page; false (and the in-memory clipboard stays) where the
    // browser has no clipboard for pages.
    static bool Install();
    // Back to the in-memory clipboard.
    static void Remove();
};

}  // namespace engine
