#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// RGBA pixels (8 bits a channel, rows from the top) that a renderer keeps a GPU copy of under
// `Id()`. Whoever changes the pixels after a draw calls `MarkChanged()`, and the next draw
// uploads them again; glyph atlases grow this way.
class Texture {
public:
    Texture();
    Texture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Sets the pixel at column x, row y (from the top); outside the texture it does nothing.
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Resizes to `width` x `height`, cleared to transparent black.
    void Resize(int width, int height);

    std::uint64_t Id() const { return id_; }
    // Grows each time the pixels change, so a renderer knows its copy is stale.
    std::uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
