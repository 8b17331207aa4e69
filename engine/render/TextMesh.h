#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RichTextRun.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextDrawer;

// A text placed in the world and drawn in the scene pass: floating numbers, labels over areas, a
// typed caption. It reads the same markup as UI labels (colour and bold, see RichText) and is set
// from the same glyph atlas. The text stands in its object's XY plane, `characterSize` metres per
// em, placed about the object's origin by `alignment`; with `faceCamera` it turns to face the
// camera it is drawn through, as a sign would.
class TextMesh : public Component {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---
    std::string text;
    // Metres per em (times the object's scale).
    float characterSize = 0.5f;
    // Where the origin sits in the text block: MiddleCenter centres it on the object.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Read the markup; off shows the text as written, in one run.
    bool richText = true;
    // Turn to the camera every frame rather than keep the object's rotation.
    bool faceCamera = true;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { text = value; }
    void SetColor(const Color& value) { color = value; }

    // One part of the drawn text: the glyphs of one colour as a mesh in the object's space
    // (metres), to be tinted by `color`.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Color color;
    };
    // The parts as of the last Build; empty for empty text or without fonts.
    const std::vector<Part>& Parts() const { return parts_; }
    // Lays the text out again if the text, its look or the atlas changed since the last time;
    // glyphs go into `drawer`'s atlas. Called by drawing once a frame.
    void Build(TextDrawer& drawer);
    // How many times the mesh was laid out: an unchanged text is laid out once.
    std::size_t BuildCount() const { return builds_; }

    // Object to world, turned to face `cameraRotation` when faceCamera is on.
    Matrix4 ModelMatrix(const Quaternion& cameraRotation) const;

private:
    std::vector<Part> parts_;
    std::vector<RichTextRun> builtRuns_;
    float builtSize_ = -1.0f;
    TextAnchor builtAlignment_ = TextAnchor::MiddleCenter;
    std::uint64_t builtEpoch_ = 0;
    int builtAtlasSize_ = 0;
    std::size_t builds_ = 0;
};

}  // namespace engine
