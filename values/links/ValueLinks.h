#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

// Holds the game's value links for the whole run. A link listens to its values only while its
// asset is loaded, and an asset is loaded only when something refers to it: a link that no
// display happens to name (the colony's room, say) would otherwise never hear a change. Kept on
// the managers group, which lives as long as the game.
class ValueLinks : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    // The links to keep loaded (experience, level and cap links).
    std::vector<engine::Ref<engine::Asset>> links;

    void Awake() override;
};
