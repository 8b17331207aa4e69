#pragma once

#include "engine/core/Asset.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

namespace engine {

// A picture for images and icons: a region of a texture file. Headless runs only carry it
// around; the window loads the texture and draws the region.
class Sprite final : public Asset {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // The texture file, relative to the content folder ("media/ui/icons.png").
    std::string texture;
    // The region's lower-left corner in the texture, in texture pixels from its lower-left corner.
    Vector2 regionPosition{0.0f};
    // The region's size in texture pixels; zero means the whole texture.
    Vector2 regionSize{0.0f};
};

}  // namespace engine
