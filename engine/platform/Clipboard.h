#pragma once

#include <functional>
#include <string>

namespace engine {

// The system clipboard. Headless it is an in-memory text; the window installs a backend that puts
// text on the platform clipboard, so the game never sees which one it talks to.
class Clipboard {
public:
    using SetTextFunction = std::function<void(const std::string&)>;
    using GetTextFunction = std::function<std::string()>;

    static void SetText(std::string text);
    static std::string GetText();

    // Routes the clipboard through the platform. Both functions are needed; if either is empty
    // the in-memory clipboard is used again (and keeps the text it had).
    static void SetBackend(SetTextFunction setText, GetTextFunction getText);
    static bool HasBackend();

    // Empty in-memory clipboard, no backend; the runtime does this through StaticState.
    static void Reset();
};

}  // namespace engine
