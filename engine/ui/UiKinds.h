#pragma once

#include <cstdint>

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class Image;
class LayoutGroup;
class RectMask;
class RectTransform;
class Text;
class UiRaycaster;

// What a component is to the UI passes, as bits (a Text is a Graphic too). The passes walk every
// component of every UI object twice a frame; the answer is worked out with casts once per exact
// type and then looked up.
namespace UiKind {
inline constexpr std::uint16_t kNone = 0;
inline constexpr std::uint16_t kRectTransform = 1u << 0;
inline constexpr std::uint16_t kCanvas = 1u << 1;
inline constexpr std::uint16_t kCanvasGroup = 1u << 2;
inline constexpr std::uint16_t kGraphic = 1u << 3;
inline constexpr std::uint16_t kImage = 1u << 4;
inline constexpr std::uint16_t kText = 1u << 5;
inline constexpr std::uint16_t kRectMask = 1u << 6;
inline constexpr std::uint16_t kUiRaycaster = 1u << 7;
inline constexpr std::uint16_t kLayoutGroup = 1u << 8;

// The bit of a type, or none for a type not tracked here (the walks cast for those).
template <class T>
inline constexpr std::uint16_t kOf = kNone;
template <>
inline constexpr std::uint16_t kOf<RectTransform> = kRectTransform;
template <>
inline constexpr std::uint16_t kOf<Canvas> = kCanvas;
template <>
inline constexpr std::uint16_t kOf<CanvasGroup> = kCanvasGroup;
template <>
inline constexpr std::uint16_t kOf<Graphic> = kGraphic;
template <>
inline constexpr std::uint16_t kOf<Image> = kImage;
template <>
inline constexpr std::uint16_t kOf<Text> = kText;
template <>
inline constexpr std::uint16_t kOf<RectMask> = kRectMask;
template <>
inline constexpr std::uint16_t kOf<UiRaycaster> = kUiRaycaster;
template <>
inline constexpr std::uint16_t kOf<LayoutGroup> = kLayoutGroup;
}  // namespace UiKind

// The UiKind bits of the component.
std::uint16_t UiKindsOf(const Component& component);

}  // namespace engine
