/*
 * Turns the touching pairs of each step into enter, stay and leave calls by comparing them with
 * the pairs of the step before. Add gathers pairs in a fixed order, then Tell sorts them, drops
 * repeats, merges the two lists into reports and delivers those. Callbacks may disable or destroy
 * colliders, so reports hold Refs that are looked up again before each delivery.
 */
#include "engine/physics/TriggerPairs.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {
namespace {

bool Before(const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); }

}  // namespace

bool TriggerPairs::Pair::operator<(const Pair& o) const { return a != o.a ? Before(a, o.a) : Before(b, o.b); }

void TriggerPairs::Add(Collider* a, Collider* b) {
    // The earlier-made collider goes first, so (a, b) and (b, a) become the same pair and can be
    // recognised as repeats.
    current_.push_back(Before(a, b) ? Pair{a, b} : Pair{b, a});
}

void TriggerPairs::Tell() {
    // std::unique removes only neighbouring repeats, and the merge in CollectReports needs both
    // lists sorted.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    CollectReports();
    // After the swap in CollectReports this holds the last step's pairs, which are no longer
    // needed.
    current_.clear();
    Dispatch();
}

void TriggerPairs::CollectReports() {
    reports_.clear();
    auto p = previous_.begin();
    auto c = current_.begin();
    // Walks both sorted lists at once. With serials, previous (1,2), (1,3) and current (1,3),
    // (2,3) give Exit for (1,2), Stay for (1,3) and Enter for (2,3).
    while (p != previous_.end() || c != current_.end()) {
        if (c == current_.end() || (p != previous_.end() && *p < *c)) {
            reports_.push_back({Ref<Collider>(p->a), Ref<Collider>(p->b), Moment::Exit});
            ++p;
        } else if (p == previous_.end() || *c < *p) {
            reports_.push_back({Ref<Collider>(c->a), Ref<Collider>(c->b), Moment::Enter});
            ++c;
        } else {
            reports_.push_back({Ref<Collider>(c->a), Ref<Collider>(c->b), Moment::Stay});
            ++p;
            ++c;
        }
    }
    // Done before Dispatch, so a Forget from within a callback removes the pair from the list the
    // next step compares with, and touching again counts as an enter.
    previous_.swap(current_);
}

void TriggerPairs::Deliver(Collider& self, Collider& other, Moment moment) {
    // Works on a copy of the component list, since a callback may add or remove components; one
    // that is gone reads as null and is skipped.
    receivers_.clear();
    for (const auto& component : self.GetGameObject()->Components()) receivers_.emplace_back(component.get());
    for (const Ref<Component>& ref : receivers_) {
        Component* component = ref.Get();
        if (component == nullptr) continue;
        if (moment == Moment::Enter) component->OnTriggerEnter(other);
        if (moment == Moment::Stay) component->OnTriggerStay(other);
        if (moment == Moment::Exit) component->OnTriggerExit(other);
    }
}

void TriggerPairs::Dispatch() {
    for (std::size_t i = 0; i < reports_.size(); ++i) {
        const Moment moment = reports_[i].moment;
        Collider* a = reports_[i].a.Get();
        Collider* b = reports_[i].b.Get();
        if (a == nullptr || b == nullptr) continue;
        // A collider switched off by an earlier report has ended its pairs without a leave.
        if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        Deliver(*a, *b, moment);
        // The first delivery may have destroyed or disabled either collider, so both are checked
        // again before the other side hears.
        a = reports_[i].a.Get();
        b = reports_[i].b.Get();
        if (a == nullptr || b == nullptr || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        Deliver(*b, *a, moment);
    }
    reports_.clear();
}

void TriggerPairs::Forget(const Collider& collider) {
    std::erase_if(previous_, [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
}

}  // namespace engine
