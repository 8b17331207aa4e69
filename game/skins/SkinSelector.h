#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

namespace engine {
class Text;
}

// The menu's choice of a skin for one kind of object (the leader, the swarm): ChooseSkin stores
// the name under objectID + "_SKIN" and puts the skin on every skinner of that object in the
// level at once. A name that is refused or names no skin changes nothing.
class SkinSelector : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::string objectID;
    std::string skinsPath;
    std::string defaultSkin;
    // Shows the chosen skin's name; optional.
    engine::Ref<engine::Text> currentSkinTXT;
    // Put before the name in the label.
    std::string labelPrefix;

    // --- hooks ---
    // With the chosen skin's name.
    engine::Event<std::string> OnSkinChosen;

    void ChooseSkin(const std::string& skinName);
    // The stored skin if it is one, else the default.
    std::string CurrentSkinName() const;

    void Start() override { ShowCurrent(); }

private:
    void ShowCurrent();
};
