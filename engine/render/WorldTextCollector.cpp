/*
 * Lays out each live world text through the glyph drawer and appends one unlit batch per part to
 * the caller's list. Batches already in the list stay in front, and texts that are switched off or
 * have no parts add nothing.
 */
#include "engine/render/WorldTextCollector.h"

#include "engine/render/TextMesh.h"
#include "engine/render/text/TextDrawer.h"

namespace engine {

void WorldTextCollector::Collect(const std::vector<TextMesh*>& texts, const Quaternion& cameraRotation,
                                 TextDrawer& drawer, std::vector<DrawBatch>& batches) {
    if (texts.empty()) return;
    // The atlas outlives every frame's draw; the material only points at it.
    const std::shared_ptr<const Texture> atlas(std::shared_ptr<const Texture>{},
                                               &drawer.Atlas().GetTexture());
    Material material;
    material.transparent = true;
    material.texture = atlas;
    for (TextMesh* text : texts) {
        if (!text->IsActiveAndEnabled()) continue;
        text->Build(drawer);
        if (text->Parts().empty()) continue;
        const Matrix4 model = text->ModelMatrix(cameraRotation);
        for (const TextMesh::Part& part : text->Parts()) {
            const Color& c = part.color;
            // The part's colour goes in the first params vector, which the unlit shader multiplies
            // into the texture; the zero in the second keeps that shader's fade along u off.
            batches.push_back(DrawBatch{part.mesh,
                                        material,
                                        {model},
                                        BatchShading::Unlit,
                                        {InstanceParams{Vector4(c.r, c.g, c.b, c.a), Vector4(0.0f)}}});
        }
    }
}

}  // namespace engine
