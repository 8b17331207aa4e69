/*
 * Turns gains of watched values into short-lived world texts. While the component is enabled, the
 * watch passes gains of one or more to Show, which takes a text from the pool, sets it up and
 * starts a routine that lifts and fades it. When the routine is done, the text goes back to the
 * pool, which Awake has to initialize before the first request.
 */
#include "values/animations/FloatingNumbers.h"

#include "engine/reflect/Reflect.h"
#include "kit/utilities/routines/CompactCouroutines.h"

#include <cmath>
#include <string>
#include <utility>

namespace {
using Numbers = std::vector<engine::Ref<engine::TextMesh>>;
using Pool = FloatingNumbers::TextMeshPool;
}  // namespace

const engine::TypeInfo& FloatingNumbers::TextMeshPool::typeInfo =
    engine::Reflect<Pool>("TextMeshPool")
        .Field<Numbers>("pool", &Pool::pool)
        .Field<engine::Ref<engine::Transform>>("poolHolder", &Pool::poolHolder)
        .Field<bool>("flexibleSize", &Pool::flexibleSize)
        .Field<int>("sizeLimit", &Pool::sizeLimit);

const engine::TypeInfo& FloatingNumbers::typeInfo = engine::Reflect<FloatingNumbers>("FloatingNumbers")
                                                        .Base<engine::Component>()
                                                        .Field("values", &FloatingNumbers::values)
                                                        .Field("anchor", &FloatingNumbers::anchor)
                                                        .Field("offset", &FloatingNumbers::offset)
                                                        .Field("rise", &FloatingNumbers::rise)
                                                        .Field("duration", &FloatingNumbers::duration)
                                                        .Field("numbersPool", &FloatingNumbers::numbersPool);

void FloatingNumbers::Awake() { numbersPool.Initialize(); }

void FloatingNumbers::OnEnable() {
    watch_.Start(values, this, [this](ScriptableFloat& value, float change, bool /*hidden*/) {
        // Show cuts the fraction off, so a gain of 0.6 would read "+0"; the threshold keeps such
        // gains out, and losses too.
        if (change >= 1.0f) Show(value, change);
    });
}

void FloatingNumbers::OnDisable() { watch_.Stop(); }

void FloatingNumbers::SetValues(std::vector<engine::Ref<ScriptableFloat>> newValues) {
    const bool watching = IsActiveAndEnabled();
    // The watch stops before the list is replaced and restarts on the new one. A disabled
    // component just stores the list for its next OnEnable.
    if (watching) OnDisable();
    values = std::move(newValues);
    if (watching) OnEnable();
}

void FloatingNumbers::Show(const ScriptableFloat& value, float amount) {
    engine::TextMesh* number = numbersPool.RequestUnit(nullptr, false);
    if (number == nullptr) return;
    engine::Color color = value.textColor.a > 0.0f ? value.textColor : engine::Color(1, 1, 1, 1);
    number->SetText("<b>+" + std::to_string(static_cast<long long>(std::trunc(amount))) + "</b>");
    number->SetColor(color);
    const engine::Transform* from = anchor ? anchor.Get() : GetTransform();
    const engine::Vector3 start = from->Position() + offset;
    number->GetTransform()->SetPosition(start);
    // Text, colour and place are set before this, so a reused text does not appear with its
    // previous ones.
    number->GetGameObject()->SetActive(true);
    // The callbacks run after this call has returned, so they hold Refs and test them before use.
    engine::Ref<engine::TextMesh> ref(number);
    engine::Ref<FloatingNumbers> self(this);
    const float height = rise;
    const auto float_up = [ref, start, height, color](float t) {
        if (!ref) return;
        ref->GetTransform()->SetPosition(start + engine::Vector3(0.0f, height * t, 0.0f));
        // Squaring t keeps the number readable early on: at half time it still has 75% of its
        // alpha, and at the end none.
        ref->SetColor(engine::Color(color.r, color.g, color.b, color.a * (1.0f - t * t)));
    };
    const auto done = [self, ref] {
        if (self && ref) self->numbersPool.ReleaseUnit(ref, true);
    };
    ZUtilities::CompactCouroutines::StartCompactCoroutine(*this, 0.0f, duration, float_up, nullptr, done);
}
