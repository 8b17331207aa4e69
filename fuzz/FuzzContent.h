#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// A content folder of the fuzzing process's own under /tmp: a copy of the shipped content, so that
// the templates and assets a fuzzed file names are there to be found (a copy, not a link: links out
// of the content folder are refused). Made on first use, removed when the process ends.
class FuzzContent {
public:
    static const std::string& Root();
    // Writes `bytes` to `name` under the folder (its folders made) and returns the full path.
    static std::string Write(const std::string& name, std::string_view bytes);
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
