#pragma once

#include <functional>

namespace engine {

// Answers "is the pointer over a UI element" for code that must not depend on the UI: the UI's
// event system installs the answer when it exists. The installed query covers the primary pointer
// and every touch that began this frame. With nothing installed there is no UI to be over.
class PointerOverUiQuery {
public:
    using Query = std::function<bool()>;

    // Installs the event system's answer; an empty function removes it.
    static void Install(Query query);
    static void Uninstall();
    static bool IsInstalled();

    // False when no query is installed.
    static bool IsPointerOverUi();

    // Nothing installed; the runtime does this through StaticState.
    static void Reset();
};

}  // namespace engine
