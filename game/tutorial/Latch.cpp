/*
 * Keeps a two-stage state, armed and then latched, that moves forward only; Set raises OnLatched
 * once and Update repeats it.
 */
#include "game/tutorial/Latch.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& Latch::typeInfo = engine::Reflect<Latch>("Latch")
                                              .Base<engine::Component>()
                                              .Field("armOnStart", &Latch::armOnStart)
                                              .Hook("OnLatched", &Latch::OnLatched)
                                              .Operation("Arm", &Latch::Arm)
                                              .Operation("Set", &Latch::Set);

void Latch::Start() {
    if (armOnStart) Arm();
}

void Latch::Arm() {
    if (progress_->armed) return;
    // Marked before Armed() runs, so that an override which calls Set() straight away is not
    // ignored.
    progress_->armed = true;
    Armed();
}

void Latch::Set() {
    // A Set() that comes before arming is dropped, not remembered.
    if (!progress_->armed || progress_->latched) return;
    progress_->latched = true;
    OnLatched.Invoke();
}

void Latch::Update() {
    if (progress_->latched) OnLatched.Invoke();
}
