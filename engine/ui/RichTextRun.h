#pragma once

#include "engine/math/Color.h"

#include <string>

namespace engine {

// A stretch of text drawn in one style.
struct RichTextRun {
    std::string text;
    Color color;
    bool bold = false;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

}  // namespace engine
