#pragma once

#include <string>

namespace apptest {

// A screenshot the game wrote, read back as RGB pixels.
class Screenshot {
public:
    struct Pixel {
        int r, g, b;
    };

    Screenshot() = default;
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    ~Screenshot();

    // Reads the PNG at `path`, replacing what was read before; false when it cannot be read.
    bool Load(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Column x, row y from the top, as an image viewer shows it.
    Pixel FromTop(int x, int y) const;
    // Column x, row y from the bottom, as the UI counts.
    Pixel FromBottom(int x, int y) const { return FromTop(x, height_ - 1 - y); }

private:
    unsigned char* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace apptest
