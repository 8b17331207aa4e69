#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Sprite.h"
#include "values/FloatAnimationEvent.h"

#include <memory>
#include <string>

class FloatAnimationData;
class ScriptableFloatUIBase;

// One shared number of the game (followers, a resource, experience, the player level). Every
// change is written to stored settings at once, under keys made from `id`, and announced through
// the hooks, so displays, areas and the swarm that hold the same asset always agree.
//
// Every change carries a `hidden` flag: true tells displays not to show the new value yet,
// because an animation will reveal it later.
class ScriptableFloat : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings (an unconfigured asset has empty texts, zeros and false) ---

    // Stem of the stored keys: id + "_AMOUNT" and id + "_CAP_VALUE". Two assets with the same
    // id share their stored numbers.
    std::string id;
    // Name shown to the player.
    std::string displayName;
    // Value used when nothing is stored yet.
    float startValue = 0.0f;
    // Whether Add stops at the cap.
    bool isCapped = false;
    // Cap used when no cap is stored yet.
    float startCapValue = 0.0f;
    // "Not enough of this"; only handed out.
    std::string insufficiencyMessage;
    // "Too much of this"; only handed out.
    std::string overSufficiencytMessage;
    // The value's 2D icon, for value displays, requirement rows and flying units; or none.
    engine::Ref<engine::Sprite> icon;
    // Template of the value's 3D icon, or none.
    engine::Ref<engine::GameObject> icon3D;
    // Tint of the value's effects.
    engine::Color mainColor = engine::Color::clear;
    // Colour of the value's name in coloured text.
    engine::Color textColor = engine::Color::clear;

    // --- hooks; a change fires OnChange, then OnChangeGeneric, then OnChangeAdded/OnChangeDuducted ---

    // Add, Deduct, Set.
    engine::Event<> OnChangeGeneric;
    // Add, Deduct, Set: the hidden flag of the change.
    engine::Event<bool> OnChange;
    // SetCapValue: the new cap.
    engine::Event<float> OnCapChange;
    // Add with hidden true only.
    engine::Event<> OnChangeAdded;
    // Deduct with hidden true only.
    engine::Event<> OnChangeDuducted;
    // Animate: the request, with SFloat set to this value.
    FloatAnimationEvent OnAnimationRequest;

    // Reads the stored amount and cap, once per life of the asset.
    void OnEnable() override;

    // The current value; loads first if that has not happened yet.
    float GetValue();
    // The current cap; loads first if that has not happened yet.
    float GetCapValue();

    // Adds `value` (negative is fine, there is no lower limit), stopping at the cap when capped.
    void Add(float value, bool hidden);
    // Takes `value` away. When the value is short: refuses and returns false if
    // `requireExactValue`, else goes to 0. The cap is not consulted.
    bool Deduct(float value, bool requireExactValue, bool hidden);
    // Sets the value as given, ignoring the cap.
    void Set(float value, bool hidden);
    // Sets the cap; the value stays as it is, even above the new cap.
    void SetCapValue(float value);

    // The forms content bindings can call (one argument at most); the change is visible, and a
    // Deduct refuses when the value is short.
    void Add(float value) { Add(value, false); }
    bool Deduct(float value) { return Deduct(value, true, false); }
    void Set(float value) { Set(value, false); }

    // Asks the animators to show a change: sets the request's SFloat to this value and raises
    // OnAnimationRequest with it. The value itself does not change.
    void Animate(std::shared_ptr<FloatAnimationData> animationData);

    engine::Sprite* GetIcon() const { return icon.Get(); }
    engine::Ref<engine::GameObject> Get3DIcon() const { return icon3D; }
    engine::Color GetMainColor() const { return mainColor; }
    float GetStartValue() const { return startValue; }
    // In memory only: it matters only for a load that has not happened yet.
    void SetStartValue(float val) { startValue = val; }
    float GetStartCapValue() const { return startCapValue; }
    const std::string& GetID() const { return id; }
    // The name, bare or wrapped in the text's colour markup with `textColor`.
    std::string GetDisplayName(bool colored) const;
    const std::string& GetInsufficiencyMessage() const { return insufficiencyMessage; }
    const std::string& GetOverSufficiencyMessageMessage() const { return overSufficiencytMessage; }
    bool IsCapped() const { return isCapped; }
    // Capped and exactly at the cap.
    bool IsAtCap() const;
    // Value over cap when capped (0 when the cap is 0), else 0. Reads the fields as they stand.
    float GetNormalizedAmount() const;
    bool InitialLoadDone() const { return initialLoadDone; }
    // The display that animations of this value fly to; set by the display marked as main.
    void SetMainVisual(ScriptableFloatUIBase* visual);
    ScriptableFloatUIBase* GetMainVisual() const;

private:
    void Load();
    void StoreValue();
    void AnnounceChange(bool hidden);
    bool RefuseNaN(float result, const char* operation) const;

    // --- state ---
    float curValue = 0.0f;
    float capValue = 0.0f;
    bool initialLoadDone = false;
    engine::Ref<ScriptableFloatUIBase> mainVisual;
};
