/*
 * Checks that the buffer matches the frame size, copies its rows in reverse order and has stb
 * encode and write the copy.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>

namespace engine {

bool PngWriter::Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                      std::string& error) {
    // The sign tests come first because a negative size would turn huge when cast; the casts keep
    // the product out of int arithmetic.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no frame to write to " + path;
        return false;
    }
    // Flip here rather than through stb's process-wide flip flag.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(rgba.size());
    for (int row = 0; row < height; ++row) {
        // Of three rows, output row 0 comes from input row 2.
        std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride,
                    topDown.data() + static_cast<std::size_t>(row) * stride);
    }
    if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride)) == 0) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
