/*
 * Stores which skin is chosen for one objectID and passes the choice to the skinners that share
 * that id. ChooseSkin proves the template loads, writes the setting, updates lone skinners and
 * then groups, refreshes the label, and raises OnSkinChosen last, so listeners find the new choice
 * already in place. The label is always built from the stored setting, not from the argument.
 */
#include "game/skins/SkinSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "kit/utilities/skins/GroupObjectSkinner.h"
#include "kit/utilities/skins/ObjectSkinner.h"
#include "kit/utilities/skins/Skin.h"
#include "kit/utilities/skins/SkinTemplates.h"

using ZUtilities::GroupObjectSkinner;
using ZUtilities::ObjectSkinner;
using ZUtilities::SkinTemplates;

const engine::TypeInfo& SkinSelector::typeInfo = engine::Reflect<SkinSelector>("SkinSelector")
                                                     .Base<engine::Component>()
                                                     .Field("objectID", &SkinSelector::objectID)
                                                     .Field("skinsPath", &SkinSelector::skinsPath)
                                                     .Field("defaultSkin", &SkinSelector::defaultSkin)
                                                     .Field("currentSkinTXT", &SkinSelector::currentSkinTXT)
                                                     .Field("labelPrefix", &SkinSelector::labelPrefix)
                                                     .Hook("OnSkinChosen", &SkinSelector::OnSkinChosen)
                                                     .Operation("ChooseSkin", &SkinSelector::ChooseSkin);

std::string SkinSelector::CurrentSkinName() const {
    const std::string stored =
        engine::Settings::GetString(objectID + ObjectSkinner::SkinKeyPostfix, defaultSkin);
    // An empty problem text means the name is acceptable; otherwise the default stands in for the
    // stored name.
    if (SkinTemplates::NameProblem(stored).empty()) return stored;
    return defaultSkin;
}

void SkinSelector::ChooseSkin(const std::string& skinName) {
    const std::string who = "SkinSelector on '" + GetGameObject()->Name() + "'";
    // A template that does not load ends the call here, so the stored choice, the worn skins and
    // the label stay as they were.
    if (SkinTemplates::LoadNow(who, skinsPath, skinName) == nullptr) return;
    engine::Settings::SetString(objectID + ObjectSkinner::SkinKeyPostfix, skinName);
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    for (ObjectSkinner* skinner : runtime->FindAll<ObjectSkinner>()) {
        // Skinners run by a group are skipped; groups with this objectID get the name in the next
        // loop.
        if (skinner->objectID == objectID && !skinner->controlledByGroup) skinner->LoadSkin(skinName, false);
    }
    for (GroupObjectSkinner* group : runtime->FindAll<GroupObjectSkinner>()) {
        if (group->objectID == objectID) group->LoadSkin(skinName);
    }
    // Must follow SetString, because the label reads the name back from the settings.
    ShowCurrent();
    OnSkinChosen.Invoke(skinName);
}

void SkinSelector::ShowCurrent() {
    if (!currentSkinTXT) return;
    const std::string name = CurrentSkinName();
    // The raw name remains when the template does not load, has no Skin or has an empty
    // displayName. With prefix "Skin: " and displayName "Ruby", the label reads "Skin: Ruby".
    std::string shown = name;
    if (engine::GameObject* prototype = SkinTemplates::LoadNow("SkinSelector", skinsPath, name)) {
        const auto* skin = prototype->GetComponent<ZUtilities::Skin>();
        if (skin != nullptr && !skin->displayName.empty()) shown = skin->displayName;
    }
    currentSkinTXT->SetText(labelPrefix + shown);
}
