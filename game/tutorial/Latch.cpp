#include "game/tutorial/Latch.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& Latch::typeInfo = engine::Reflect<Latch>("Latch")
                                              .Base<engine::Component>()
                                              .Field("armOnStart", &Latch::armOnStart)
                                              .Hook("OnLatched", &Latch::OnLatched)
                                              .Operation("Arm", &Latch::Arm)
                                              .Operation("Set", &Latch::Set);

Latch::Latch(const Latch& other)
    : engine::Component(other), armOnStart(other.armOnStart), OnLatched(other.OnLatched) {}

void Latch::Start() {
    if (armOnStart) Arm();
}

void Latch::Arm() {
    if (armed) return;
    armed = true;
    Armed();
}

void Latch::Set() {
    if (!armed || latched) return;
    latched = true;
    OnLatched.Invoke();
}

void Latch::Update() {
    if (latched) OnLatched.Invoke();
}
