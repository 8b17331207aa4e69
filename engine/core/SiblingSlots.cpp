/*
 * Adds, removes and reorders members of the hierarchy's lists through one set of templates, which
 * the public overloads apply to root objects or child transforms. A member's slot is its index
 * with holes counted, so removal can go straight to it after a check, while closing up and moving
 * renumber what shifted. The hole count must travel with its list, since a count of zero skips the
 * closing up.
 */
#include "engine/core/SiblingSlots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

std::uint32_t& SiblingSlots::SlotOf(Transform* item) { return item->siblingSlot_; }
// Root lists and child lists share this one field, which works because SetParent takes an object
// out of its old list before adding it to the new one.
std::uint32_t& SiblingSlots::SlotOf(GameObject* item) { return item->GetTransform()->siblingSlot_; }

template <class T>
void SiblingSlots::Renumber(std::vector<T*>& list, std::size_t from) {
    for (std::size_t i = from; i < list.size(); ++i) SlotOf(list[i]) = static_cast<std::uint32_t>(i);
}

template <class T>
void SiblingSlots::AppendTo(std::vector<T*>& list, T* item) {
    // The size counts holes too, so the slot is the real index even in a list not closed up yet.
    SlotOf(item) = static_cast<std::uint32_t>(list.size());
    list.push_back(item);
}

template <class T>
void SiblingSlots::CloseUpList(std::vector<T*>& list, std::uint32_t& holes) {
    if (holes == 0) return;
    std::size_t kept = 0;
    for (T* item : list) {
        if (item == nullptr) continue;
        SlotOf(item) = static_cast<std::uint32_t>(kept);
        // Writing in place works because kept never passes the read position: [A, null, C] becomes
        // [A, C, C], and the resize then cuts the tail.
        list[kept++] = item;
    }
    list.resize(kept);
    holes = 0;
}

template <class T>
void SiblingSlots::RemoveFrom(std::vector<T*>& list, std::uint32_t& holes, T* item) {
    std::size_t slot = SlotOf(item);
    if (slot >= list.size() || list[slot] != item) {
        // Not where it says it is: look for it, so that a list is never left holding it.
        CloseUpList(list, holes);
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        slot = static_cast<std::size_t>(it - list.begin());
    }
    if (slot + 1 < list.size()) {
        list[slot] = nullptr;
        ++holes;
        return;
    }
    list.pop_back();
    // Holes left at the end go too: taking C from [A, null, C] leaves [A], and holes drops from 1
    // to 0.
    while (!list.empty() && list.back() == nullptr) {
        list.pop_back();
        --holes;
    }
}

template <class T>
void SiblingSlots::MoveIn(std::vector<T*>& list, std::uint32_t& holes, T* item, std::size_t index) {
    CloseUpList(list, holes);
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    const std::size_t from = static_cast<std::size_t>(it - list.begin());
    list.erase(it);
    // Clamped after the erase, when the list is one shorter: moving A in [A, B, C] to 9 gives 2,
    // so [B, C, A].
    const std::size_t to = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), item);
    // Members before the lower of the two positions did not shift, so their slots still hold.
    Renumber(list, std::min(from, to));
}

void SiblingSlots::Append(std::vector<GameObject*>& list, GameObject* item) { AppendTo(list, item); }
void SiblingSlots::Append(std::vector<Transform*>& list, Transform* item) { AppendTo(list, item); }

void SiblingSlots::Remove(std::vector<GameObject*>& list, std::uint32_t& holes, GameObject* item) {
    RemoveFrom(list, holes, item);
}
void SiblingSlots::Remove(std::vector<Transform*>& list, std::uint32_t& holes, Transform* item) {
    RemoveFrom(list, holes, item);
}

void SiblingSlots::CloseUp(std::vector<GameObject*>& list, std::uint32_t& holes) { CloseUpList(list, holes); }
void SiblingSlots::CloseUp(std::vector<Transform*>& list, std::uint32_t& holes) { CloseUpList(list, holes); }

void SiblingSlots::Move(std::vector<GameObject*>& list, std::uint32_t& holes, GameObject* item,
                        std::size_t index) {
    MoveIn(list, holes, item, index);
}
void SiblingSlots::Move(std::vector<Transform*>& list, std::uint32_t& holes, Transform* item,
                        std::size_t index) {
    MoveIn(list, holes, item, index);
}

std::size_t SiblingSlots::IndexOf(const GameObject* item) { return item->GetTransform()->siblingSlot_; }
std::size_t SiblingSlots::IndexOf(const Transform* item) { return item->siblingSlot_; }

}  // namespace engine
