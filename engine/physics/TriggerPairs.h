#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Collider;
class Component;

// Which collider pairs touch a trigger this step, against the last step: enter, stay and leave go
// to every component on both objects of each pair. Pairs are kept, and told, in the order their
// colliders were made rather than by their addresses, so that a run plays out the same every
// time: the earlier-made collider of a pair hears first.
class TriggerPairs {
public:
    // A touching pair this step, in either order; the same pair may come more than once.
    void Add(Collider* a, Collider* b);
    // Tells enter, stay and leave against the last step, and keeps this step's pairs for the next.
    void Tell();
    // The collider is going: its pairs end without a leave.
    void Forget(const Collider& collider);

private:
    struct Pair {
        Collider* a;
        Collider* b;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const;
    };
    enum class Moment { Enter, Stay, Exit };
    struct Report {
        Ref<Collider> a, b;
        Moment moment;
    };

    void CollectReports();
    void Dispatch();
    void Deliver(Collider& self, Collider& other, Moment moment);

    std::vector<Pair> previous_, current_;
    std::vector<Report> reports_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
