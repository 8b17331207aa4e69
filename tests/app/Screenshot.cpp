/*
 * Decodes an image file with stb_image into a buffer the object owns, and picks single pixels out
 * of it.
 */
#include "tests/app/Screenshot.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstddef>

namespace apptest {

Screenshot::~Screenshot() { stbi_image_free(pixels_); }

bool Screenshot::Load(const std::string& path) {
    stbi_image_free(pixels_);
    int channels = 0;
    // The final 3 forces three bytes a pixel whatever the file holds, which FromTop's offsets rely
    // on.
    pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels, 3);
    if (pixels_ == nullptr) width_ = height_ = 0;
    return pixels_ != nullptr;
}

Screenshot::Pixel Screenshot::FromTop(int x, int y) const {
    const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
}

}  // namespace apptest
