/*
 * Keeps a number in memory in step with the settings store and tells listeners about each change.
 * The getters and the changing methods call Load first, and only its first call reads the store. A
 * change then follows one path: compute the result, refuse it if it is not a number, assign,
 * store, and only then fire the hooks. A listener therefore finds the new value both in memory and
 * in the store. Animate leaves the number alone and only passes a request to listeners.
 */
#include "values/ScriptableFloat.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "values/FloatAnimationData.h"
#include "values/StoredValueKeys.h"
#include "values/displays/ScriptableFloatUIBase.h"

#include <cmath>
#include <utility>

// Add, Deduct and Set are overloaded, so the casts choose the one-argument forms that a binding
// can call.
const engine::TypeInfo& ScriptableFloat::typeInfo =
    engine::Reflect<ScriptableFloat>("ScriptableFloat")
        .Base<engine::Asset>()
        .Field("id", &ScriptableFloat::id)
        .Field("displayName", &ScriptableFloat::displayName)
        .Field("startValue", &ScriptableFloat::startValue)
        .Field("isCapped", &ScriptableFloat::isCapped)
        .Field("startCapValue", &ScriptableFloat::startCapValue)
        .Field("insufficiencyMessage", &ScriptableFloat::insufficiencyMessage)
        .Field("overSufficiencytMessage", &ScriptableFloat::overSufficiencytMessage)
        .Field("icon", &ScriptableFloat::icon)
        .Field("icon3D", &ScriptableFloat::icon3D)
        .Field("mainColor", &ScriptableFloat::mainColor)
        .Field("textColor", &ScriptableFloat::textColor)
        .Hook("OnChangeGeneric", &ScriptableFloat::OnChangeGeneric)
        .Hook("OnChange", &ScriptableFloat::OnChange)
        .Hook("OnCapChange", &ScriptableFloat::OnCapChange)
        .Hook("OnChangeAdded", &ScriptableFloat::OnChangeAdded)
        .Hook("OnChangeDuducted", &ScriptableFloat::OnChangeDuducted)
        .Hook("OnAnimationRequest", &ScriptableFloat::OnAnimationRequest)
        .Operation("Add", static_cast<void (ScriptableFloat::*)(float)>(&ScriptableFloat::Add))
        .Operation("Deduct", static_cast<bool (ScriptableFloat::*)(float)>(&ScriptableFloat::Deduct))
        .Operation("Set", static_cast<void (ScriptableFloat::*)(float)>(&ScriptableFloat::Set))
        .Operation("SetCapValue", &ScriptableFloat::SetCapValue)
        .Operation("SetStartValue", &ScriptableFloat::SetStartValue);

namespace {

std::string AmountKey(const std::string& id) { return id + KelvoKit::StoredValueKeys::AmountPostfix; }
std::string CapKey(const std::string& id) { return id + KelvoKit::StoredValueKeys::CapValuePostfix; }

}  // namespace

void ScriptableFloat::OnEnable() { Load(); }

void ScriptableFloat::Load() {
    // OnEnable and the accessors can all arrive here in any order; the guard keeps a later call
    // from reading the store again over the current numbers.
    if (initialLoadDone) return;
    curValue = engine::Settings::GetFloat(AmountKey(id), startValue);
    capValue = engine::Settings::GetFloat(CapKey(id), startCapValue);
    initialLoadDone = true;
}

float ScriptableFloat::GetValue() {
    Load();
    return curValue;
}

float ScriptableFloat::GetCapValue() {
    Load();
    return capValue;
}

// Changes load first: a change made before the first load would otherwise start from zero and a
// zero cap, and overwrite the stored number with that.
void ScriptableFloat::Add(float value, bool hidden) {
    Load();
    float sum = curValue + value;
    // With a cap of 100, 95 plus 10 gives 105 and is cut to 100. A value that Set left at 120 also
    // drops to 100 when 5 is added.
    if (isCapped && sum > capValue) sum = capValue;
    // Checked after the cap because a NaN compares false with it and passes through; curValue is
    // still untouched here.
    if (RefuseNaN(sum, "Add")) return;
    curValue = sum;
    StoreValue();
    AnnounceChange(hidden);
    if (hidden) OnChangeAdded.Invoke();
}

bool ScriptableFloat::Deduct(float value, bool requireExactValue, bool hidden) {
    Load();
    const float rest = curValue - value;
    // With 3 held and 5 asked, rest is -2: an exact request leaves the 3 and returns false,
    // another one goes to 0 and returns true. A NaN is not below zero, so it falls through to the
    // next check.
    if (rest < 0.0f && requireExactValue) return false;
    if (RefuseNaN(rest, "Deduct")) return false;
    curValue = rest < 0.0f ? 0.0f : rest;
    StoreValue();
    AnnounceChange(hidden);
    if (hidden) OnChangeDuducted.Invoke();
    return true;
}

void ScriptableFloat::Set(float value, bool hidden) {
    Load();
    if (RefuseNaN(value, "Set")) return;
    curValue = value;
    StoreValue();
    AnnounceChange(hidden);
}

void ScriptableFloat::SetCapValue(float value) {
    Load();
    if (RefuseNaN(value, "SetCapValue")) return;
    // Only OnCapChange follows; the value's own hooks stay silent because the amount has not
    // changed.
    capValue = value;
    engine::Settings::SetFloat(CapKey(id), capValue);
    OnCapChange.Invoke(capValue);
}

void ScriptableFloat::Animate(std::shared_ptr<FloatAnimationData> animationData) {
    if (animationData == nullptr) {
        engine::Log::Error("ScriptableFloat '" + id +
                           "': Animate needs animation data; nothing was requested.");
        return;
    }
    // Must come before the hook, since listeners find the value to animate through the request
    // itself.
    animationData->SetScriptableFloat(this);
    OnAnimationRequest.Invoke(animationData);
}

std::string ScriptableFloat::GetDisplayName(bool colored) const {
    if (!colored) return displayName;
    return "<color=#" + textColor.ToHexRGBA() + ">" + displayName + "</color>";
}

// Exact comparison works after a capped Add because that assigns capValue itself. A value above
// the cap does not count as at the cap.
bool ScriptableFloat::IsAtCap() const { return isCapped && curValue == capValue; }

// A zero cap (also the cap of a value not loaded yet) would give NaN or infinity to every bar
// that shows this.
float ScriptableFloat::GetNormalizedAmount() const {
    if (!isCapped || capValue == 0.0f) return 0.0f;
    // Not clamped: Set ignores the cap, so 150 over a cap of 100 gives 1.5.
    return curValue / capValue;
}

void ScriptableFloat::StoreValue() { engine::Settings::SetFloat(AmountKey(id), curValue); }

void ScriptableFloat::AnnounceChange(bool hidden) {
    OnChange.Invoke(hidden);
    OnChangeGeneric.Invoke();
}

// The store cannot keep a NaN, so taking one would leave memory and storage disagreeing for good.
bool ScriptableFloat::RefuseNaN(float result, const char* operation) const {
    if (!std::isnan(result)) return false;
    engine::Log::Error("ScriptableFloat '" + id + "': " + operation +
                       " would make the value not a number; nothing changed.");
    return true;
}

void ScriptableFloat::SetMainVisual(ScriptableFloatUIBase* visual) { mainVisual = visual; }

ScriptableFloatUIBase* ScriptableFloat::GetMainVisual() const { return mainVisual.Get(); }
