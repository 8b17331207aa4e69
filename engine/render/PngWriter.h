#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes frames as PNG files.
class PngWriter {
public:
    // Writes `rgba` (rows from the bottom, as renderers read them) to `path`, top row first as
    // images are stored. False, with a one-line reason in `error`, on a bad size or a failed write.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                      std::string& error);
};

}  // namespace engine
