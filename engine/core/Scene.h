#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name, its place in the build list (-1 when it has none) and its root
// objects in order. The runtime owns scenes and their objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& Roots() const {
        if (rootHoles_ != 0) CloseUpRoots();
        return roots_;
    }

private:
    friend class Runtime;
    friend class Transform;
    void CloseUpRoots() const;

    std::string name_;
    int buildIndex_;
    // Roots taken out leave a hole until the list is next read (see SiblingSlots).
    mutable std::vector<GameObject*> roots_;
    mutable std::uint32_t rootHoles_ = 0;
};

}  // namespace engine
