/*
 * Draws an experience total as progress between two level bounds. The bound value supplies the
 * level, while the totals come from the link, so the display reacts both to changes of the value
 * and to the link's gain event. A gain is either drawn at once through ChangeDisplayedValue or
 * counted up by the base class's CountTo, which calls RedrawBar on each step. Both ways share
 * displayedValue, which here holds experience and not the level.
 */
#include "values/displays/AccumulatedXPUISlider.h"

#include "engine/reflect/Reflect.h"
#include "kit/utilities/helpers/ZHelper.h"
#include "values/displays/SliderText.h"

#include <cmath>

const engine::TypeInfo& AccumulatedXPUISlider::typeInfo =
    engine::Reflect<AccumulatedXPUISlider>("AccumulatedXPUISlider")
        .Base<ScriptableFloatUIBase>()
        .Field("xpLink", &AccumulatedXPUISlider::xpLink)
        .Field("levelPrefix", &AccumulatedXPUISlider::levelPrefix)
        .Field("displayXPAsCompact", &AccumulatedXPUISlider::displayXPAsCompact)
        .Field("amountSlider", &AccumulatedXPUISlider::amountSlider)
        .Field("levelTXT", &AccumulatedXPUISlider::levelTXT)
        .Field("startXPTXT", &AccumulatedXPUISlider::startXPTXT)
        .Field("currentXPTXT", &AccumulatedXPUISlider::currentXPTXT)
        .Field("endXPTXT", &AccumulatedXPUISlider::endXPTXT)
        .Field("gainCountDuration", &AccumulatedXPUISlider::gainCountDuration)
        .Operation("OnGainedXP", &AccumulatedXPUISlider::OnGainedXP);

void AccumulatedXPUISlider::OnEnable() {
    if (listened_ || !xpLink) return;
    xpLink->OnGainedXP.AddListener(this, &AccumulatedXPUISlider::OnGainedXP);
    // Remembers which link was subscribed to, so OnDisable detaches from that one even if xpLink
    // has been changed since. It also stops a second OnEnable from subscribing twice.
    listened_ = xpLink;
}

void AccumulatedXPUISlider::OnDisable() {
    if (listened_) listened_->OnGainedXP.RemoveListener(this, &AccumulatedXPUISlider::OnGainedXP);
    listened_ = nullptr;
}

void AccumulatedXPUISlider::OnGainedXP() {
    // An inactive or disabled display is drawn directly, without starting a routine.
    if (gainCountDuration > 0.0f && IsActiveAndEnabled()) {
        AnimateToCurrentValue(gainCountDuration);
        return;
    }
    OnValueChanged(false);
}

std::string AccumulatedXPUISlider::Number(float value) const {
    const float whole = std::trunc(value);
    return displayXPAsCompact ? ZUtilities::ZHelper::CompactNumberString(whole)
                              : SliderText::WholeText(whole);
}

// The parameter is the level and goes to the level text alone. The bar works relative to the
// level's start: with bounds 100 and 250 and a total of 180.7, the total is cut to 180 and the bar
// shows 80 of 150.
void AccumulatedXPUISlider::ChangeDisplayedValue(float newValue) {
    LevelToAccumulatedXPLink* link = xpLink.Get();
    if (link == nullptr) return;
    const float xp = std::trunc(link->GetCurrentXP());
    const float start = link->GetCurrentLevelStartXP();
    const float end = link->GetCurrentLevelEndXP();
    SliderText::SetBar(amountSlider.Get(), xp - start, end - start);
    SliderText::SetText(levelTXT.Get(), levelPrefix + SliderText::WholeText(newValue));
    SliderText::SetText(startXPTXT.Get(), Number(start));
    SliderText::SetText(currentXPTXT.Get(), displayXPAsCompact ? ZUtilities::ZHelper::CompactNumberString(xp)
                                                               : SliderText::FloatText(xp));
    SliderText::SetText(endXPTXT.Get(), Number(end));
    // The next count starts from here, so this must be the total and not newValue.
    displayedValue = xp;
}

void AccumulatedXPUISlider::RedrawBar() {
    LevelToAccumulatedXPLink* link = xpLink.Get();
    if (link == nullptr) return;
    const float start = link->GetCurrentLevelStartXP();
    // Uses the running displayedValue, so the bar moves with the count.
    SliderText::SetBar(amountSlider.Get(), displayedValue - start, link->GetCurrentLevelEndXP() - start);
    SliderText::SetText(currentXPTXT.Get(), Number(link->GetCurrentXP()));
    // Start and end move with the level a count may pass.
    SliderText::SetText(startXPTXT.Get(), Number(start));
    SliderText::SetText(endXPTXT.Get(), Number(link->GetCurrentLevelEndXP()));
    if (scriptableFloat)
        SliderText::SetText(levelTXT.Get(), levelPrefix + SliderText::WholeText(scriptableFloat->GetValue()));
}

// The value passed in is the level, so it is ignored and the link's total becomes the target.
// Without a link the target equals the current displayedValue and nothing moves.
engine::Routine AccumulatedXPUISlider::AnimatingToValue(float /*value*/, float duration) {
    const float target = xpLink ? xpLink->GetCurrentXP() : displayedValue;
    // The level text keeps its prefix and level: what it shows during a count is ours to choose.
    return CountTo(target, duration,
                   static_cast<void (ScriptableFloatUIBase::*)()>(&AccumulatedXPUISlider::RedrawBar));
}
