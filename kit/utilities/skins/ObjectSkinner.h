#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZUtilities {

// Keeps one skin on an object: a copy of a skin template (skinsPath + "/" + name) under
// skinHolder. The chosen skin's name is stored under objectID + "_SKIN"; with autoLoadSavedSkin
// that one (or defaultSkin) goes on when the object starts. A stored name that is refused or
// names no skin is logged and the default goes on instead.
//
// With shareSkin, every object wearing a skin shares one copy of it, the skin template's own
// (curSkinGO is that one): a swarm of thousands holds one copy per skin rather than one per ant.
// The skin gives the holder its look itself (Skin::PutOn), and clearing takes the look back off;
// a shared skin is loaded once, at once, by the first object to wear it (it is small, and a swarm
// of thousands would otherwise wait on as many loads), and goes on at once on every later one.
class ObjectSkinner : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The stored-settings key of the chosen skin is objectID + SkinKeyPostfix.
    static constexpr char SkinKeyPostfix[] = "_SKIN";

    // --- hooks ---
    // A skin has been put on.
    engine::Event<> OnSkinChanged;

    // --- settings ---
    // A group loads this skinner's skins; it does not load its saved skin itself.
    bool controlledByGroup = false;
    std::string objectID;
    // Template folder of the skins.
    std::string skinsPath;
    std::string defaultSkin;
    // Parent of the skin's copy; none: this object.
    engine::Ref<engine::Transform> skinHolder;
    bool autoLoadSavedSkin = true;
    // Wear the skin template's one shared copy instead of a copy of one's own.
    bool shareSkin = false;

    // --- state ---
    engine::Ref<engine::GameObject> curSkinGO;

    // The stored skin's name, or defaultSkin.
    std::string SavedSkin() const;
    // Puts the skin on: at once, or over the next frames (then a skin already on is kept).
    void LoadSkin(const std::string& skinName, bool immediate);
    // LoadSkin over the next frames, for bindings (content operation "LoadSkin").
    void LoadSkinAsync(const std::string& skinName) { LoadSkin(skinName, false); }
    // Replaces the current skin by a copy of `prototype` (by `prototype` itself, shared).
    void ApplySkin(const engine::GameObject& prototype);
    void ClearSkin();
    engine::GameObject* CurrentSkin() const { return curSkinGO.Get(); }

    void Start() override;

private:
    std::string Who() const;
    engine::GameObject& Wearer() const;
    // With shareSkin, puts the shared skin on at once (loading it first if this run has not);
    // false without shareSkin. A name that gives no skin keeps what is on, or with
    // `fallBackToDefault` puts the default on.
    bool WearShared(const std::string& skinName, bool fallBackToDefault);

    engine::RoutineHandle loadingEnum;
    // curSkinGO is a shared skin, not a copy of this skinner's own.
    bool wornShared_ = false;
};

}  // namespace ZUtilities
