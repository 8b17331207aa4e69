#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/text/TextDrawer.h"
#include "engine/ui/RichText.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Glyphs are rasterised at this many pixels per em and scaled into metres: crisp at the sizes
// world text shows on a phone, and one atlas size for every world text.
constexpr int kPixelsPerEm = 48;

}  // namespace

const TypeInfo& TextMesh::typeInfo = Reflect<TextMesh>("TextMesh")
                                         .Base<Component>()
                                         .Field("text", &TextMesh::text)
                                         .Field("characterSize", &TextMesh::characterSize)
                                         .Field("alignment", &TextMesh::alignment)
                                         .Field("color", &TextMesh::color)
                                         .Field("richText", &TextMesh::richText)
                                         .Field("faceCamera", &TextMesh::faceCamera)
                                         .Operation("SetText", &TextMesh::SetText)
                                         .Operation("SetColor", &TextMesh::SetColor);

void TextMesh::Build(TextDrawer& drawer) {
    std::vector<RichTextRun> runs =
        richText ? RichText::Parse(text, color) : std::vector<RichTextRun>{RichTextRun{text, color, false}};
    std::erase_if(runs, [](const RichTextRun& run) { return run.text.empty(); });
    const int atlasSize = drawer.Atlas().Size();
    const std::uint64_t epoch = drawer.Atlas().Epoch();
    if (runs == builtRuns_ && builtSize_ == characterSize && builtAlignment_ == alignment &&
        epoch == builtEpoch_ && atlasSize == builtAtlasSize_) {
        return;
    }
    builtRuns_ = runs;
    builtSize_ = characterSize;
    builtAlignment_ = alignment;
    ++builds_;
    parts_.clear();
    std::vector<TextDrawer::PlacedGlyph> glyphs;
    const bool laid = drawer.LayOutAtOrigin(runs, kPixelsPerEm, alignment, glyphs);
    builtEpoch_ = drawer.Atlas().Epoch();
    builtAtlasSize_ = drawer.Atlas().Size();
    if (!laid) {
        builtEpoch_ = 0;  // try again next frame, once the atlas has room
        return;
    }
    const float metresPerPixel = std::max(characterSize, 0.0f) / static_cast<float>(kPixelsPerEm);
    // One mesh per run: runs carry the colours, and a mesh draws in one tint.
    for (std::size_t run = 0; run < runs.size(); ++run) {
        auto mesh = std::make_shared<Mesh>();
        for (const TextDrawer::PlacedGlyph& glyph : glyphs) {
            if (glyph.run != run) continue;
            const auto first = static_cast<std::uint32_t>(mesh->positions.size());
            const Rect& r = glyph.rect;
            const Rect& uv = glyph.uv;
            // Corners lower-left, lower-right, upper-right, upper-left; mesh uvs have v = 1 at the
            // texture's top row, the atlas's uvs count rows from the top.
            const float xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
            const float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
            const float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
            const float vs[4] = {1.0f - (uv.y + uv.height), 1.0f - (uv.y + uv.height), 1.0f - uv.y,
                                 1.0f - uv.y};
            for (int corner = 0; corner < 4; ++corner) {
                mesh->positions.emplace_back(xs[corner] * metresPerPixel, ys[corner] * metresPerPixel, 0.0f);
                mesh->normals.emplace_back(0.0f, 0.0f, -1.0f);
                mesh->uvs.emplace_back(us[corner], vs[corner]);
            }
            // Seen from -Z, where the camera stands for a text facing it.
            for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(first + index);
        }
        if (mesh->indices.empty()) continue;
        parts_.push_back(Part{std::move(mesh), runs[run].color});
    }
}

Matrix4 TextMesh::ModelMatrix(const Quaternion& cameraRotation) const {
    const Transform* transform = GetTransform();
    if (!faceCamera) return transform->LocalToWorldMatrix();
    const Matrix4 placed =
        glm::translate(Matrix4(1.0f), transform->Position()) * glm::mat4_cast(cameraRotation);
    return glm::scale(placed, transform->LossyScale());
}

}  // namespace engine
