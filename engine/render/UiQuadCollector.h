#pragma once

#include "engine/render/UiQuad.h"

#include <vector>

namespace engine {

class SpriteTextures;
class TextDrawer;

// Turns the UI's visible graphics, in drawing order, into quads for the renderer: images as
// their sprite's region (or flat colour without one), cut by their fill; text labels as glyph
// quads. A radial fill travels with its quad as a pie cut for the renderer to make.
//
// The textures the quads point at (files, icons, the glyph atlas) are kept here until the
// runtime shuts down.
class UiQuadCollector {
public:
    // The frame's quads, kept until the next call refills them.
    static const std::vector<UiQuad>& Collect();

    // The text drawer and sprite textures the quads come from (to point them at other files).
    static TextDrawer& Texts();
    static SpriteTextures& Sprites();
};

}  // namespace engine
