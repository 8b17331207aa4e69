#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/AntAttachment.h"
#include "kit/utilities/skins/Skin.h"

#include <memory>

namespace engine {
class AntRenderer;
}

// An ant's skin: put under an ant, it paints the ant's body in `color`; the pattern pieces (bands,
// spots, a crown) are the skin template's children and ride along on the ant. Worn shared (by a
// swarm), the ant is painted and draws the pieces' meshes itself, from one list made once per skin.
class AntSkin : public ZUtilities::Skin {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Color color{0.17f, 0.1f, 0.06f, 1.0f};

    void Awake() override;
    void PutOn(engine::GameObject& wearer) const override;
    void TakeOff(engine::GameObject& wearer) const override;

private:
    static engine::AntRenderer* AntOf(engine::GameObject& wearer);
    // The pieces' meshes in the space of the object the skin is put under; made on first use.
    std::shared_ptr<const engine::AntAttachments> Pieces() const;

    mutable std::shared_ptr<const engine::AntAttachments> pieces_;
};
