#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine {

class ResourceRequest;

// Templates by name, for the game's code: Load("GlobalManagers"), Load("Skins/Red"). What comes
// back is the template's prototype, never woken, to copy with Runtime::Instantiate. A name that
// would leave the templates folder ("../x", "/abs", "a\\b", "a//b") is refused with an error.
class Resources {
public:
    // The prototype, loaded now if it is not yet; null (with the reasons logged) when the name is
    // refused or the template does not load.
    static GameObject* Load(const std::string& name);
    // The first component of type T on the prototype's root.
    template <class T>
    static T* Load(const std::string& name) {
        GameObject* prototype = Load(name);
        return prototype ? prototype->GetComponent<T>() : nullptr;
    }
    // The same over the next frames; see ResourceRequest. A refused name is done at once.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& name);
};

}  // namespace engine
