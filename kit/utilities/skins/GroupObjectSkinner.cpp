/*
 * Loads one skin prototype and has the listed skinners put it on. Start and LoadSkin both go
 * through Load, which skips a skin already worn and otherwise hands SkinTemplates::LoadAsync a
 * callback that ends in ApplyToAll. loadingEnum holds the load under way, and LoadAsync stops it
 * before beginning another.
 */
#include "kit/utilities/skins/GroupObjectSkinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "kit/utilities/skins/ObjectSkinner.h"
#include "kit/utilities/skins/SkinTemplates.h"

namespace ZUtilities {

const engine::TypeInfo& GroupObjectSkinner::typeInfo =
    engine::Reflect<GroupObjectSkinner>("GroupObjectSkinner")
        .Base<engine::Component>()
        .Hook("OnSkinChanged", &GroupObjectSkinner::OnSkinChanged)
        .Field("objectSkinners", &GroupObjectSkinner::objectSkinners)
        .Field("objectID", &GroupObjectSkinner::objectID)
        .Field("skinsPath", &GroupObjectSkinner::skinsPath)
        .Field("defaultSkin", &GroupObjectSkinner::defaultSkin)
        .Field("autoLoadSavedSkin", &GroupObjectSkinner::autoLoadSavedSkin)
        .Operation("LoadSkin", &GroupObjectSkinner::LoadSkin);

std::string GroupObjectSkinner::Who() const {
    return "GroupObjectSkinner on '" + GetGameObject()->Name() + "'";
}

void GroupObjectSkinner::Start() {
    if (!autoLoadSavedSkin) return;
    const std::string saved =
        engine::Settings::GetString(objectID + ObjectSkinner::SkinKeyPostfix, defaultSkin);
    // The fallback is on only for a stored name that differs from the default. With "Gold" stored
    // and "Basic" as default, a failed "Gold" leads to one try at "Basic".
    Load(saved, saved != defaultSkin);
}

void GroupObjectSkinner::LoadSkin(const std::string& skinName) { Load(skinName, false); }

engine::GameObject* GroupObjectSkinner::CurrentSkin() const {
    if (objectSkinners.empty() || !objectSkinners.front()) return nullptr;
    return objectSkinners.front()->CurrentSkin();
}

void GroupObjectSkinner::Load(const std::string& skinName, bool fallBackToDefault) {
    // Names can be compared because ObjectSkinner::ApplySkin gives its copy the prototype's name.
    // Only the first member is looked at; an empty list or a null first member gives null here and
    // the load goes ahead.
    if (engine::GameObject* current = CurrentSkin(); current != nullptr && current->Name() == skinName) {
        engine::Log::Info("No need to load the skin again.");
        return;
    }
    SkinTemplates::LoadAsync(*this, loadingEnum, Who(), skinsPath, skinName,
                             [this, fallBackToDefault](engine::GameObject* prototype) {
                                 if (prototype != nullptr) {
                                     ApplyToAll(*prototype);
                                 } else if (fallBackToDefault) {
                                     // Passing false ends the chain: if the default fails too, the
                                     // members keep what they wear.
                                     Load(defaultSkin, false);
                                 }
                             });
}

void GroupObjectSkinner::ApplyToAll(const engine::GameObject& prototype) {
    for (const engine::Ref<ObjectSkinner>& member : objectSkinners) {
        if (member) member->ApplySkin(prototype);
    }
    // Raised once after the loop, when the members have already raised their own OnSkinChanged in
    // ApplySkin.
    OnSkinChanged.Invoke();
}

}  // namespace ZUtilities
