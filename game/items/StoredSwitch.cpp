/*
 * Keeps a one-way flag in the settings store, under a key made of the level prefix and the id.
 * Start replays a stored flag through OnSwitched alone, while Switch sets and stores it before
 * raising both events.
 */
#include "game/items/StoredSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"

const engine::TypeInfo& StoredSwitch::typeInfo = engine::Reflect<StoredSwitch>("StoredSwitch")
                                                     .Base<engine::Component>()
                                                     .Field("id", &StoredSwitch::id)
                                                     .Field("OnSwitched", &StoredSwitch::OnSwitched)
                                                     .Field("OnSwitchedNow", &StoredSwitch::OnSwitchedNow)
                                                     .Operation("Switch", &StoredSwitch::Switch);

std::string StoredSwitch::Key() const {
    if (id.empty()) return {};
    return LevelContext::LevelKeyPrefix() + id + "_SWITCHED";
}

void StoredSwitch::Start() {
    if (id.empty()) {
        engine::Log::Error("No ID was set for the switch on '" + GetGameObject()->Name() +
                           "'; whether it was switched is not kept.");
        return;
    }
    // A key never written reads as 0, so the switch starts unswitched.
    if (engine::Settings::GetInt(Key(), 0) != 1) return;
    switched = true;
    OnSwitched.Invoke();
}

void StoredSwitch::Switch() {
    if (switched) return;
    // Set before the events, so a listener that calls Switch again returns at once instead of
    // recursing.
    switched = true;
    if (const std::string key = Key(); !key.empty()) engine::Settings::SetInt(key, 1);
    OnSwitched.Invoke();
    OnSwitchedNow.Invoke();
}
