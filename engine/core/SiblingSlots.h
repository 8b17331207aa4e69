#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// The ordered lists of the hierarchy (a scene's roots, a transform's children) keep each member's
// place on its transform, so that taking a member out costs the same however long the list is:
// its place is cleared, and the list closes up the next time it is read (the last member goes at
// once, with any cleared places before it). A swarm of thousands torn down in any order is then
// linear, and the members left keep their order.
//
// `holes` is the list's count of cleared places; a list read while it has some is closed up first.
class SiblingSlots {
public:
    SiblingSlots() = delete;

    static void Append(std::vector<GameObject*>& list, GameObject* item);
    static void Append(std::vector<Transform*>& list, Transform* item);
    static void Remove(std::vector<GameObject*>& list, std::uint32_t& holes, GameObject* item);
    static void Remove(std::vector<Transform*>& list, std::uint32_t& holes, Transform* item);
    static void CloseUp(std::vector<GameObject*>& list, std::uint32_t& holes);
    static void CloseUp(std::vector<Transform*>& list, std::uint32_t& holes);
    // Puts `item`, a member, at `index` (clamped to the end); the others keep their order.
    static void Move(std::vector<GameObject*>& list, std::uint32_t& holes, GameObject* item,
                     std::size_t index);
    static void Move(std::vector<Transform*>& list, std::uint32_t& holes, Transform* item, std::size_t index);
    // The member's place in a closed-up list.
    static std::size_t IndexOf(const GameObject* item);
    static std::size_t IndexOf(const Transform* item);

private:
    static std::uint32_t& SlotOf(Transform* item);
    static std::uint32_t& SlotOf(GameObject* item);
    template <class T>
    static void Renumber(std::vector<T*>& list, std::size_t from);
    template <class T>
    static void AppendTo(std::vector<T*>& list, T* item);
    template <class T>
    static void CloseUpList(std::vector<T*>& list, std::uint32_t& holes);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, std::uint32_t& holes, T* item);
    template <class T>
    static void MoveIn(std::vector<T*>& list, std::uint32_t& holes, T* item, std::size_t index);
};

}  // namespace engine
