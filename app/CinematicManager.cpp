/*
 * Publishes the level's cinematic bars to reflection and sends both of its operations through one
 * helper, which shows or hides the referenced element at once or by its normal transition.
 */
#include "app/CinematicManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"

namespace {

const engine::StaticReset cinematicManagerReset{[] { CinematicManager::Instance = nullptr; }};

}  // namespace

const engine::TypeInfo& CinematicManager::typeInfo =
    engine::Reflect<CinematicManager>("CinematicManager")
        .Base<engine::Component>()
        .Field("cinematicBars", &CinematicManager::cinematicBars)
        .Operation("BeginCinematic", &CinematicManager::BeginCinematic)
        .Operation("EndCinematic", &CinematicManager::EndCinematic);

void CinematicManager::Awake() {
    // A refused claim marks this instance as a duplicate; ChangeBars() then returns early, so it
    // cannot move bars the claimed instance is in charge of.
    if (!engine::ClaimInstance(Instance, *this)) duplicate_ = true;
}

void CinematicManager::BeginCinematic(bool immediate) { ChangeBars(true, immediate); }

void CinematicManager::EndCinematic(bool immediate) { ChangeBars(false, immediate); }

void CinematicManager::ChangeBars(bool visible, bool immediate) {
    if (duplicate_) return;
    ZUIElementBase* bars = cinematicBars.Get();
    // The reference may be unset or its target gone, so it is looked up on each call.
    if (bars == nullptr) {
        engine::Log::Error("CinematicManager: no cinematicBars are set.");
        return;
    }
    if (immediate) {
        bars->ChangeVisibilityImmediate(visible);
    } else {
        bars->ChangeVisibility(visible);
    }
}
