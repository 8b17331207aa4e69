/*
 * Animates a gain: icons pop up scattered around a centre, fly to the bar and vanish while the bar
 * pulses and its number counts up. Play starts the Playing routine, which takes icons from the
 * pool, works out the timing and launches a routine per icon, plus one for the count and, if none
 * is running, one for the pulse. They meet through shared flags: an arriving icon wakes the pulse,
 * and the pulse ends once no play is running. Playing itself waits for the last arrival and then
 * returns the icons to the pool.
 */
#include "kit/casual/consumables/ConsumableIncreaseAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "kit/casual/consumables/ConsumablesManager.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/Yielders.h"

#include <algorithm>
#include <cmath>

namespace VEzidudEdevIro {

namespace {

// Waits and phases this short or shorter are skipped.
constexpr float kNoTime = 0.0001f;
// Seconds for the icon to swell, and again to shrink back, so a whole pulse takes 0.5.
constexpr float kPulse = 0.25f;
// Seconds the count runs on after the last icon is due at the bar.
constexpr float kCountTail = 0.25f;

using ZUtilities::MotionEquations;
using Behaviour = ConsumableIncreaseAnimationData::HideStartBehaviour;

// Not clamped: an easing value above 1 carries the result past `to`.
engine::Vector3 Towards(const engine::Vector3& from, const engine::Vector3& to, float t) {
    return from + (to - from) * t;
}

engine::Color Towards(const engine::Color& from, const engine::Color& to, float t) {
    return engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                         from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t);
}

// The square root spreads points evenly over the disc. A draw of 0.25 gives radius 0.5, which
// encloses a quarter of the area; without the root, points would crowd the middle.
engine::Vector2 RandomInsideUnitCircle() {
    const float angle = engine::Random::Value() * 6.2831855f;
    const float radius = std::sqrt(engine::Random::Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

// With 10 visuals per 100 units, a gain of 250 gives 25 icons and a gain of 1 rounds up to one.
// The minimum is tested first, so it wins over a smaller maximum, and a maximum of 0 or less means
// no upper limit. The result is never negative, which TakeUnits needs for its cast to an unsigned
// size.
int ConsumableIncreaseAnimation::VisualUnitsFor(const ConsumableIncreaseAnimationData& data,
                                                float addedUnits) {
    int n = static_cast<int>(std::ceil(addedUnits / 100.0f * static_cast<float>(data.VisualsPer100Units)));
    if (n < data.MinimumVisualUnits) {
        n = data.MinimumVisualUnits;
    } else if (data.MaximumVisualUnits > 0 && n > data.MaximumVisualUnits) {
        n = data.MaximumVisualUnits;
    }
    return std::max(n, 0);
}

// Does nothing without a host. The routine gets its own copy of the data but only a pointer to the
// consumable, which must outlive the play.
void ConsumableIncreaseAnimation::Play(const ConsumableIncreaseAnimationData& data, Consumable& consumable,
                                       float addedUnits, Units alreadyHeldVisualUnits) {
    if (!player) return;
    playingEnum =
        player->StartRoutine(Playing(data, &consumable, addedUnits, std::move(alreadyHeldVisualUnits)));
}

// Half the canvas's shorter side, in world units, times the percentage: a side of 1080 at scale 1
// with 0.5 gives 270. A negative cached value means not measured yet. The measured side is kept
// until a forced refresh, while the radius is also worked out again when the percentage changes by
// more than 0.001.
float ConsumableIncreaseAnimation::GetShowingUnitsRadius(const ConsumableIncreaseAnimationData& data,
                                                         bool forceRefresh) {
    if (cachedShowingUnitRadiusDimension < 0.0f || forceRefresh) {
        if (engine::RectTransform* canvas = canvasRT.Get()) {
            const engine::Vector2 size = canvas->Size();
            cachedShowingUnitRadiusDimension =
                std::min(size.x, size.y) * canvas->GetTransform()->LossyScale().x * 0.5f;
        } else {
            cachedShowingUnitRadiusDimension =
                static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height())) * 0.5f;
        }
    }
    const float percentage = data.ShowingUnitsRadiusPercentage;
    if (cachedShowingUnitRadius < 0.0f || forceRefresh ||
        std::abs(percentage - cachedShowingUnitRadiusPercentage) > 0.001f) {
        cachedShowingUnitRadius = percentage > 0.0001f ? cachedShowingUnitRadiusDimension * percentage : 0.0f;
        cachedShowingUnitRadiusPercentage = percentage;
    }
    return cachedShowingUnitRadius;
}

// Makes the number of icons match `count`, preferring those handed over. With 5 passed and 8
// wanted, 3 more are requested; with 12 passed, the last 4 go back to the pool.
ConsumableIncreaseAnimation::Units ConsumableIncreaseAnimation::TakeUnits(Consumable& consumable, int count,
                                                                          Units passed) {
    RectTransformPool& pool = consumable.AnimationUnitsPool;
    const auto wanted = static_cast<std::size_t>(count);
    if (passed.empty()) return pool.RequestUnits(count, nullptr, true);
    if (passed.size() > wanted) {
        for (std::size_t i = wanted; i < passed.size(); ++i) pool.ReleaseUnit(passed[i], true);
        passed.resize(wanted);
        return passed;
    }
    if (passed.size() < wanted) {
        Units more = pool.RequestUnits(count - static_cast<int>(passed.size()), nullptr, true);
        passed.insert(passed.end(), more.begin(), more.end());
    }
    return passed;
}

engine::Routine ConsumableIncreaseAnimation::Playing(ConsumableIncreaseAnimationData data,
                                                     Consumable* consumable, float addedUnits,
                                                     Units alreadyHeldVisualUnits) {
    // Plays may overlap; this number lets a finishing play tell whether a newer one has started.
    const int number = ++animationsPlayed;
    isUnitAnimationPlaying = true;
    const int n = VisualUnitsFor(data, addedUnits);
    Units units = TakeUnits(*consumable, n, std::move(alreadyHeldVisualUnits));
    // Listed from the start, so that a later gain can take these icons over while this play is
    // still running.
    heldVisualUnits.insert(heldVisualUnits.end(), units.begin(), units.end());
    // The canvas is the topmost parent of the first icon, looked up once and kept. This must come
    // before the radius and centre, which are measured from it.
    if (!units.empty() && !canvasRT && units.front()) {
        engine::Transform* root = units.front()->GetTransform();
        while (root->Parent() != nullptr) root = root->Parent();
        canvasRT = root->GetGameObject()->GetComponent<engine::RectTransform>();
    }
    const float radius = GetShowingUnitsRadius(data, false);
    engine::Vector3 centre = canvasRT ? canvasRT->Position() : engine::Vector3(0.0f);
    // Only x and y are replaced; depth stays that of the canvas.
    if (data.ShowingUnitsCustomPosition)
        centre =
            engine::Vector3(data.ShowingUnitsCustomPosition->x, data.ShowingUnitsCustomPosition->y, centre.z);
    for (const engine::Ref<engine::RectTransform>& unit : units) {
        if (!unit) continue;
        // Icons taken over from an earlier gain may be at any scale, so all are shrunk to nothing
        // before they are moved.
        unit->GetTransform()->SetLocalScale(engine::Vector3(0.0f));
        engine::Vector3 at = centre;
        if (radius > 0.0001f) {
            const engine::Vector2 offset = RandomInsideUnitCircle() * radius;
            at += engine::Vector3(offset.x, offset.y, 0.0f);
        }
        unit->SetPosition(at);
    }
    if (data.ShowingAnimationStartDelay > kNoTime) {
        co_await ZUtilities::Yielders::GetWaitForSeconds(data.ShowingAnimationStartDelay);
    }
    const int count = static_cast<int>(units.size());
    const float s = data.ShowingUnitsInterval;
    const float hi = data.HidingUnitsInterval;
    const float move = data.MoveToBar ? data.HidingUnitsMovementDuration : 0.0f;
    const bool afterAll = data.UnitsHideStartBehaviour == Behaviour::AfterAllShow;
    float span = 0.0f, delay = 0.0f;
    // `delay` is when the first icon reaches the bar and `span` the time from first to last
    // arrival. Take 3 icons hiding after all show, intervals of 0.1 showing and 0.2 hiding, 0.3 to
    // show, 0.5 hiding delay and 0.4 to move: delay is 0.3 + 0.5 + 0.4 + 0.2 = 1.4 and span 0.4,
    // so the last arrives at 1.8.
    if (count > 0) {
        span = (afterAll ? hi : s) * static_cast<float>(count - 1);
        delay = data.ShowingSignleUnitDuration + data.HidingUnitsDelay + move +
                (afterAll ? s * static_cast<float>(count - 1) : 0.0f);
    }
    // Measured once for the whole play; icons in flight do not follow a bar that moves later.
    std::optional<engine::Vector3> target;
    if (data.MoveToBar && consumable->Bar && consumable->Bar->IconRect())
        target = consumable->Bar->IconRect()->Position();
    int lastSounding = -1;
    for (int i = 0; i < count; ++i) {
        // With SingleUnitSoundSkips at 2, icons 0, 3, 6 and so on make a sound.
        const bool sounds = lastSounding < 0 || i - lastSounding > data.SingleUnitSoundSkips;
        if (sounds) lastSounding = i;
        // 0 marks the first icon, which also plays the group sounds; a lone icon counts as first.
        const int firstOrLast = i == 0 ? 0 : (i == count - 1 ? 1 : -1);
        float hideDelay = data.HidingUnitsDelay;
        // An early icon also waits for those still to appear, then each takes its turn to leave.
        // In the example above, icon 0 waits 0.5 + 0.2 and icon 2 waits 0.5 + 0.4.
        if (afterAll) hideDelay += s * static_cast<float>(count - 1 - i) + hi * static_cast<float>(i);
        runningUnitCoroutines.push_back(
            player->StartRoutine(UnitAnimation(units[static_cast<std::size_t>(i)], data, sounds, firstOrLast,
                                               s * static_cast<float>(i), hideDelay, target)));
    }
    // A pulse under way is left to serve this play's icons too. Before a new one starts the bar is
    // reset, since the pulse saves the label's current colour as the original and must not save a
    // tinted one.
    if (!isBarPulseAnimationPlaying) {
        StopBarAnimationAndResetIt();
        runningBarCoroutines.push_back(player->StartRoutine(BarPulseAnimation(consumable, data, count)));
    }
    // The count begins as the first icon arrives. If another count is running now, this one has no
    // duration and sets its final amount at once when its delay is over.
    runningBarIncrementCoroutines = player->StartRoutine(
        BarIncreaseAnimation(consumable, delay, isBarCountAnimationPlaying ? 0.0f : span + kCountTail));
    lastConsumable = consumable;
    const float until = engine::Time::GameTime() + delay + span;
    while (engine::Time::GameTime() < until) co_await engine::NextFrame{};
    // Off the held list before going back to the pool, so that a later gain cannot take over icons
    // the pool may hand out elsewhere.
    for (const engine::Ref<engine::RectTransform>& unit : units) std::erase(heldVisualUnits, unit);
    consumable->AnimationUnitsPool.ReleaseUnits(units, true);
    // An older play must not clear the flag while a newer one still has icons on screen.
    if (number == animationsPlayed) isUnitAnimationPlaying = false;
}

void ConsumableIncreaseAnimation::PlaySound(const ZUtilities::SFXAudioClip& clip) {
    if (sfxPlayer && clip.Clip) sfxPlayer->PlayClip(clip);
}

// One icon's life: wait its turn, grow, hold, fly to the target if there is one, and shrink away.
// The icon can be destroyed during any wait, so it is checked after each one before its transform
// is touched again.
engine::Routine ConsumableIncreaseAnimation::UnitAnimation(engine::Ref<engine::RectTransform> unit,
                                                           ConsumableIncreaseAnimationData data,
                                                           bool playAudio, int firstOrLast, float spawnDelay,
                                                           float hideDelay,
                                                           std::optional<engine::Vector3> target) {
    if (spawnDelay > kNoTime) co_await ZUtilities::Yielders::GetWaitForSeconds(spawnDelay);
    if (!unit) co_return;
    engine::Transform* transform = unit->GetTransform();
    const bool group = firstOrLast == 0;
    if (playAudio) PlaySound(data.SingleUnitShowAC);
    if (group) PlaySound(data.GroupShowAC);
    if (data.ShowingSignleUnitDuration > kNoTime) {
        const float start = engine::Time::GameTime();
        while (engine::Time::GameTime() < start + data.ShowingSignleUnitDuration) {
            const float e = MotionEquations::GetEaseFloat(
                (engine::Time::GameTime() - start) / data.ShowingSignleUnitDuration, data.ShowEasingType);
            transform->SetLocalScale(data.ShowingUnitsScale * e);
            co_await engine::NextFrame{};
            if (!unit) co_return;
        }
    }
    transform->SetLocalScale(engine::Vector3(1.0f));
    if (hideDelay > kNoTime) co_await ZUtilities::Yielders::GetWaitForSeconds(hideDelay);
    if (!unit) co_return;
    if (target) {
        if (playAudio) PlaySound(data.SingleUnitMoveAC);
        if (group) PlaySound(data.GroupMoveAC);
        const engine::Vector3 from = unit->Position();
        if (data.HidingUnitsMovementDuration > kNoTime) {
            const float start = engine::Time::GameTime();
            while (engine::Time::GameTime() < start + data.HidingUnitsMovementDuration) {
                const float e = MotionEquations::GetEaseFloat(
                    (engine::Time::GameTime() - start) / data.HidingUnitsMovementDuration,
                    data.MoveEasingType);
                unit->SetPosition(Towards(from, *target, e));
                transform->SetLocalScale(Towards(data.ShowingUnitsScale, data.ReachBarUnitsScale, e));
                co_await engine::NextFrame{};
                if (!unit) co_return;
            }
        }
        // The loop's last step falls short of the end time, so the icon is put exactly on the
        // target here.
        unit->SetPosition(*target);
        UnitHitBar();
    }
    if (playAudio) PlaySound(data.SingleUnitHideAC);
    if (group) PlaySound(data.GroupHideAC);
    if (data.HidingSignleUnitDuration > kNoTime) {
        const float start = engine::Time::GameTime();
        while (engine::Time::GameTime() < start + data.HidingSignleUnitDuration) {
            const float e = MotionEquations::GetEaseFloat(
                (engine::Time::GameTime() - start) / data.HidingSignleUnitDuration, data.HideEasingType);
            transform->SetLocalScale(Towards(engine::Vector3(1.0f), engine::Vector3(0.0f), e));
            co_await engine::NextFrame{};
            if (!unit) co_return;
        }
    }
    transform->SetLocalScale(engine::Vector3(0.0f));
}

// Swells the bar's icon and tints its label as icons arrive, one routine serving overlapping
// plays. It goes on until no play is running and the current pulse has had its full 0.5 seconds.
engine::Routine ConsumableIncreaseAnimation::BarPulseAnimation(Consumable* consumable,
                                                               ConsumableIncreaseAnimationData data,
                                                               int units) {
    isBarPulseAnimationPlaying = true;
    ConsumableBar* bar = consumable->Bar.Get();
    engine::Ref<engine::RectTransform> icon = bar != nullptr ? bar->IconRect() : nullptr;
    engine::Ref<engine::Text> label = bar != nullptr ? bar->AmountTXT() : nullptr;
    if (label) barTXTOriginalColor = label->color;
    // With icons to wait for, the pulse holds back until the first one arrives; a gain without
    // icons pulses straight away.
    if (units > 0) {
        while (!unitJustHitBar) co_await engine::NextFrame{};
    }
    const float start = engine::Time::GameTime();
    float iconStart = start;
    while (true) {
        const float now = engine::Time::GameTime();
        if (!isUnitAnimationPlaying && now >= iconStart + 2.0f * kPulse) {
            isBarPulseAnimationPlaying = false;
            co_return;
        }
        if (unitJustHitBar) {
            // A hit more than 0.125 seconds into a pulse starts a new one, already a tenth of the
            // way up. Earlier hits are absorbed, so a quick stream of icons does not hold the
            // swelling near its beginning.
            if (now > iconStart + 0.5f * kPulse) iconStart = now - 0.1f * kPulse;
            unitJustHitBar = false;
        }
        // `p` runs from 0 to 1 while swelling and on to 2 while shrinking; `q` folds it back, so
        // 1.5 gives 0.5. Past 2 it goes negative and is clamped to 0, the resting scale.
        const float p = (now - iconStart) / kPulse;
        const float q = p > 1.0f ? 2.0f - p : p;
        if (icon) {
            icon->GetTransform()->SetLocalScale(
                Towards(engine::Vector3(1.0f), data.BarUnitIconIncreaseScale, std::clamp(q, 0.0f, 1.0f)));
        }
        if (label) {
            // The rise is timed from the first pulse, not the latest, so the label stays fully
            // tinted while further hits restart the icon. It fades only when a pulse gets past its
            // peak.
            const float tint = p > 1.0f ? 2.0f - p : (now - start) / kPulse;
            label->color = Towards(barTXTOriginalColor, data.BarInreasingColor, std::clamp(tint, 0.0f, 1.0f));
        }
        co_await engine::NextFrame{};
    }
}

// Counts the bar up to the amount the consumable held when this routine began, so units gained
// during the delay are left to their own play's count.
engine::Routine ConsumableIncreaseAnimation::BarIncreaseAnimation(Consumable* consumable, float delay,
                                                                  float duration) {
    const float target = consumable->Units();
    if (delay > kNoTime) co_await ZUtilities::Yielders::GetWaitForSeconds(delay);
    // Becoming the counting one stops the count before it where it stands.
    const int ticket = ++countTickets;
    // Taken only after the delay, so an earlier count keeps running until this one is ready to go
    // on from the amount it reached.
    countingTicket = ticket;
    isBarCountAnimationPlaying = true;
    ConsumableBar* bar = consumable->Bar.Get();
    const float from = bar != nullptr ? bar->Amount() : 0.0f;
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() < start + duration) {
        const float t = std::clamp((engine::Time::GameTime() - start) / duration, 0.0f, 1.0f);
        // Whole numbers only on the way: from 100 to 151, halfway shows 125. The exact target is
        // set after the loop, which is also all that happens with a duration of 0.
        if (bar != nullptr) bar->SetAmount(std::trunc(from + (target - from) * t));
        co_await engine::NextFrame{};
        // A replaced count leaves without clearing isBarCountAnimationPlaying, which now speaks
        // for the newer one.
        if (countingTicket != ticket) co_return;
    }
    if (bar != nullptr) bar->SetAmount(target);
    isBarCountAnimationPlaying = false;
}

}  // namespace VEzidudEdevIro
