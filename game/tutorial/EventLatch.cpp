/*
 * Subscribes to a list of configured events when armed, marks each one that fires, and sets the
 * latch once the marks satisfy requireAll.
 */
#include "game/tutorial/EventLatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

const engine::TypeInfo& EventLatch::typeInfo = engine::Reflect<EventLatch>("EventLatch")
                                                   .Base<Latch>()
                                                   .Field("events", &EventLatch::events)
                                                   .Field("requireAll", &EventLatch::requireAll);

void EventLatch::Armed() {
    // Sized and cleared before listening starts, because Fired writes into it by index; arming
    // again forgets earlier events.
    fired->assign(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        ListenToEvent& event = events[i];
        if (!event.Initialize([this, i] { Fired(i); })) {
            engine::Log::Error("EventLatch on '" + GetGameObject()->Name() + "': event " + std::to_string(i) +
                               " (" + event.ComponentName + "." + event.EventName +
                               ") does not resolve; it will never fire.");
            continue;
        }
        event.StartListening();
    }
}

void EventLatch::Fired(std::size_t index) {
    if (index < fired->size()) (*fired)[index] = true;
    // With requireAll and two events, the first firing twice leaves true, false, so the latch
    // waits for the second.
    if (!requireAll || std::all_of(fired->begin(), fired->end(), [](bool f) { return f; })) Set();
}

void EventLatch::OnDestroy() {
    // The callbacks hold a plain pointer to this latch, so they must not outlive it.
    for (ListenToEvent& event : events) event.StopListening();
}
