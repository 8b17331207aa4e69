#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/skins/Skin.h"

// An ant's skin: put under an ant, it paints the ant's body in `color`; the pattern pieces (bands,
// spots, a crown) are the skin template's children and ride along on the ant.
class AntSkin : public ZUtilities::Skin {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Color color{0.17f, 0.1f, 0.06f, 1.0f};

    void Awake() override;
};
