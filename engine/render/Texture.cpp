/*
 * Draws texture ids from one atomic counter and stores pixels in one row-by-row array, four bytes
 * each.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture() : id_(nextTextureId++) {}

Texture::Texture(int width, int height) : Texture() { Resize(width, height); }

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    MarkChanged();
}

// Leaves the version alone, so the caller has to call MarkChanged after its last pixel.
void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // With a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 4;
    pixels_[at] = r;
    pixels_[at + 1] = g;
    pixels_[at + 2] = b;
    pixels_[at + 3] = a;
}

}  // namespace engine
