#pragma once

#include <cstddef>
#include <glm/geometric.hpp>
#include <iterator>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZUtilities {

// Small functions shared by the kit: counter texts, ordinals, the pointer-over-UI test, the
// nearest object, shuffles and integer-list texts.
class ZHelper {
public:
    // Short counter text: 999, 1.23K, 4.5M, 2B. Below 1000 the number is rounded to at most two
    // decimals; from 1000 on it is cut (never rounded up) to two decimals of K, M or B. Both use
    // "." as the decimal point and no digit grouping, whatever the machine's locale.
    static std::string CompactNumberString(float number);

    // The number with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th, 21st, 111st.
    // Negative numbers get no suffix.
    static std::string NumberToPosition(int number);

    // Whether the primary pointer, or a touch that began this frame, is over a UI element.
    // False while no UI event system is installed (engine::PointerOverUiQuery).
    static bool IsPointerOverUI();

    // The component nearest to `point` (in three dimensions) among the first
    // `numberOfElementsToUse` entries, or all of them when that is 0 or below; none when there is
    // nothing to look at, or no point (which is logged). Ties go to the lower index. Entries may
    // be raw pointers or engine::Ref<T>; empty and destroyed entries (and components on no
    // object) are skipped, and a count larger than the container is cut to its size.
    template <class Components>
    requires std::ranges::random_access_range<const Components&> &&
        std::ranges::sized_range<const Components&>
    static auto GetClosesetObject(const Components& components, const engine::Transform* point,
                                  int numberOfElementsToUse);

    // Shuffles in place (Fisher-Yates on engine::Random, so a seeded run repeats itself).
    template <class T>
    static void ShuffleList(std::vector<T>& ts);

    // `outputCount` distinct integers from [minNumber, maxNumber), in drawing order; with
    // `outputCount` 0, all of them. Asking for more than there are is an error: it is logged and
    // all of them are returned; a negative count is logged and gives none.
    static std::vector<int> RandomizeWithoutRepeat(int minNumber, int maxNumber, int outputCount);

    // Integers separated by `separator`: "4,8,15" gives 4, 8, 15 and "4,8," gives 4, 8. A piece
    // before a separator that is not an integer is an error: it is logged with the piece, and the
    // integers before it are returned. A last piece that is not an integer is ignored. The whole
    // separator is skipped, however long; an empty one splits nothing.
    static std::vector<int> ConverStringToIntList(std::string s, std::string separator);

    // The integers in decimal with `separator` between neighbours; an empty list gives "".
    static std::string ConvertIntListToString(std::span<const int> intList, std::string_view separator);

    // Puts s on the system clipboard (engine::Clipboard).
    static void CopyToClipboard(std::string s);

    // Whether the screen's diagonal is above 6.5 inches (engine::Screen).
    static bool IsTablet();

private:
    template <class T>
    static T* AsPointer(T* component) {
        return component;
    }
    template <class T>
    static T* AsPointer(const engine::Ref<T>& component) {
        return component.Get();
    }
};

template <class Components>
requires std::ranges::random_access_range<const Components&> && std::ranges::sized_range<const Components&>
auto ZHelper::GetClosesetObject(const Components& components, const engine::Transform* point,
                                int numberOfElementsToUse) {
    using Pointer = decltype(AsPointer(*std::ranges::begin(components)));
    Pointer closest = nullptr;
    if (point == nullptr) {
        engine::Log::Error("ZHelper.GetClosesetObject: there is no point to measure from.");
        return closest;
    }

    const auto size = static_cast<std::ptrdiff_t>(std::ranges::size(components));
    std::ptrdiff_t count = numberOfElementsToUse > 0 ? numberOfElementsToUse : size;
    if (count > size) count = size;

    const engine::Vector3 target = point->Position();
    float closestDistance = 0.0f;
    auto it = std::ranges::begin(components);
    for (std::ptrdiff_t i = 0; i < count; ++i, ++it) {
        Pointer candidate = AsPointer(*it);
        if (candidate == nullptr) continue;
        const engine::Transform* transform = candidate->GetTransform();
        if (transform == nullptr) continue;
        const float distance = glm::distance(transform->Position(), target);
        if (closest != nullptr && !(distance < closestDistance)) continue;
        closest = candidate;
        closestDistance = distance;
    }
    return closest;
}

template <class T>
void ZHelper::ShuffleList(std::vector<T>& ts) {
    const int count = static_cast<int>(ts.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int j = engine::Random::Range(i, count);
        using std::swap;
        swap(ts[i], ts[j]);
    }
}

}  // namespace ZUtilities
