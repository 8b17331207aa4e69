#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace ZUtilities {

class ObjectSkinner;

// Loads one skin and gives each of its skinners a copy of it, for several objects that wear the
// same skin (a level's lying ants). Stored under objectID + "_SKIN" like a single skinner's.
class GroupObjectSkinner : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- hooks ---
    // Every member has its copy.
    engine::Event<> OnSkinChanged;

    // --- settings ---
    std::vector<engine::Ref<ObjectSkinner>> objectSkinners;
    std::string objectID;
    std::string skinsPath;
    std::string defaultSkin;
    bool autoLoadSavedSkin = true;

    void LoadSkin(const std::string& skinName);
    // The first member's skin.
    engine::GameObject* CurrentSkin() const;

    void Start() override;

private:
    void Load(const std::string& skinName, bool fallBackToDefault);
    void ApplyToAll(const engine::GameObject& prototype);
    std::string Who() const;

    engine::RoutineHandle loadingEnum;
};

}  // namespace ZUtilities
