/*
 * Puts one skin at a time on an object, as an instantiated copy or, with shareSkin, by using the
 * prototype itself. Start and LoadSkin choose between WearShared, an immediate load and a routine
 * from SkinTemplates; the prototype that arrives goes to ApplySkin, which clears the old skin
 * first. curSkinGO and wornShared_ must change together, since the flag tells ClearSkin whether to
 * destroy the object or only take its look off.
 */
#include "kit/utilities/skins/ObjectSkinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "kit/utilities/skins/Skin.h"
#include "kit/utilities/skins/SkinTemplates.h"

namespace ZUtilities {

const engine::TypeInfo& ObjectSkinner::typeInfo =
    engine::Reflect<ObjectSkinner>("ObjectSkinner")
        .Base<engine::Component>()
        .Hook("OnSkinChanged", &ObjectSkinner::OnSkinChanged)
        .Field("controlledByGroup", &ObjectSkinner::controlledByGroup)
        .Field("objectID", &ObjectSkinner::objectID)
        .Field("skinsPath", &ObjectSkinner::skinsPath)
        .Field("defaultSkin", &ObjectSkinner::defaultSkin)
        .Field("skinHolder", &ObjectSkinner::skinHolder)
        .Field("autoLoadSavedSkin", &ObjectSkinner::autoLoadSavedSkin)
        .Field("shareSkin", &ObjectSkinner::shareSkin)
        .Operation("LoadSkin", &ObjectSkinner::LoadSkinAsync)
        .Operation("ClearSkin", &ObjectSkinner::ClearSkin);

std::string ObjectSkinner::Who() const { return "ObjectSkinner on '" + GetGameObject()->Name() + "'"; }

std::string ObjectSkinner::SavedSkin() const {
    return engine::Settings::GetString(objectID + SkinKeyPostfix, defaultSkin);
}

void ObjectSkinner::Start() {
    if (controlledByGroup || !autoLoadSavedSkin) return;
    const std::string saved = SavedSkin();
    // The default has nothing to fall back to, so it takes the plain path.
    if (saved == defaultSkin) {
        LoadSkin(saved, false);
        return;
    }
    if (WearShared(saved, true)) return;
    // A stored name that does not give a skin falls back to the default one.
    SkinTemplates::LoadAsync(*this, loadingEnum, Who(), skinsPath, saved,
                             [this](engine::GameObject* prototype) {
                                 if (prototype != nullptr) {
                                     ApplySkin(*prototype);
                                 } else {
                                     LoadSkin(defaultSkin, false);
                                 }
                             });
}

void ObjectSkinner::LoadSkin(const std::string& skinName, bool immediate) {
    if (immediate) {
        // A load still under way would otherwise finish later and replace the skin put on here.
        StopRoutine(loadingEnum);
        loadingEnum.Reset();
        // A null prototype leaves the current skin on, because only ApplySkin clears it.
        if (engine::GameObject* prototype = SkinTemplates::LoadNow(Who(), skinsPath, skinName))
            ApplySkin(*prototype);
        return;
    }
    if (curSkinGO && curSkinGO->Name() == skinName) {
        engine::Log::Info("No need to load the skin again.");
        return;
    }
    if (WearShared(skinName, false)) return;
    SkinTemplates::LoadAsync(*this, loadingEnum, Who(), skinsPath, skinName,
                             [this](engine::GameObject* prototype) {
                                 if (prototype != nullptr) ApplySkin(*prototype);
                             });
}

bool ObjectSkinner::WearShared(const std::string& skinName, bool fallBackToDefault) {
    if (!shareSkin) return false;
    StopRoutine(loadingEnum);
    loadingEnum.Reset();
    engine::GameObject* prototype = SkinTemplates::Loaded(skinsPath, skinName);
    // LoadNow records what it loads, so the next skinner asking for this skin gets it from Loaded.
    if (prototype == nullptr) prototype = SkinTemplates::LoadNow(Who(), skinsPath, skinName);
    if (prototype != nullptr) {
        ApplySkin(*prototype);
    } else if (fallBackToDefault && skinName != defaultSkin) {
        // Goes one level deep at most, since the inner call passes false.
        WearShared(defaultSkin, false);
    }
    // True means the request was dealt with here, even if no skin went on, so the callers do not
    // start a routine as well.
    return true;
}

engine::GameObject& ObjectSkinner::Wearer() const {
    return skinHolder ? *skinHolder->GetGameObject() : *GetGameObject();
}

void ObjectSkinner::ApplySkin(const engine::GameObject& prototype) {
    // Has to run before wornShared_ is set below: ClearSkin reads the flag as it was for the old
    // skin.
    ClearSkin();
    if (shareSkin) {
        if (const auto* skin = prototype.GetComponent<Skin>()) skin->PutOn(Wearer());
        // The cast is needed because curSkinGO refers to a non-const object; ClearSkin only looks
        // up the Skin on a shared prototype and does not destroy it.
        curSkinGO = const_cast<engine::GameObject*>(&prototype);
        wornShared_ = true;
    } else {
        engine::Transform* holder = skinHolder ? skinHolder.Get() : GetTransform();
        engine::GameObject* copy = GetGameObject()->GetRuntime()->Instantiate(prototype, holder);
        // LoadSkin and the group compare this name with the requested one to skip a skin already
        // worn.
        copy->SetName(prototype.Name());
        curSkinGO = copy;
    }
    OnSkinChanged.Invoke();
}

void ObjectSkinner::ClearSkin() {
    if (engine::GameObject* current = curSkinGO.Get()) {
        if (!wornShared_) {
            GetGameObject()->GetRuntime()->Destroy(current);
        } else if (const auto* skin = current->GetComponent<Skin>()) {
            skin->TakeOff(Wearer());  // the shared copy is not this skinner's to destroy
        }
    }
    // Runs with or without a current skin, so a second call in a row finds nothing to remove and
    // only resets the state.
    curSkinGO.Reset();
    wornShared_ = false;
}

}  // namespace ZUtilities
